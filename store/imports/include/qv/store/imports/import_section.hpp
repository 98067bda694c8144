#pragma once
// The report of one kind of an import: what it found, added, clashed with, held back or
// skipped, with capped lists of the rows concerned. Every row counted in `found` is
// counted once more in exactly one of new_, conflicts, waiting, needs_match and skipped;
// replaced + kept == conflicts. Plain value; one thread at a time.
#include <cstdint>
#include <string>

#include "qv/core/diagnostics/import_preview.hpp"

namespace qv::store {

inline constexpr std::size_t kMaxImportItems = 100;
inline constexpr std::size_t kMaxImportNotes = 20;

// The preview's section plus how an apply settled the clashes.
struct ImportSection : diagnostics::ImportSection {
  std::uint64_t replaced = 0;
  std::uint64_t kept = 0;

  explicit ImportSection(diagnostics::BotImportKind k) { kind = k; }

  // A row not imported.
  void skip(std::string name, std::string reason);
  // A row that clashes with the user's data, settled by `replace`.
  void conflict(std::string name, std::string detail, bool replace);
  // A row waiting for a manual match.
  void need_match(std::string name, std::string reason);
  // A remark; at most 20, no two equal.
  void note(std::string text);

  friend bool operator==(const ImportSection&, const ImportSection&) = default;
};

}  // namespace qv::store
