#pragma once
// What an import of another service's data left out: one line per kind of thing.
// Written into the import answers' value trees. Plain values; any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::diagnostics {

struct SkipSummary {
  std::string what;
  std::string reason;
  std::uint64_t count = 0;
  bool operator==(const SkipSummary&) const = default;
};
QV_JSON_RECORD(SkipSummary,
               field("what", &Self::what),
               field("reason", &Self::reason),
               field("count", &Self::count))

// Puts `not_imported`, replacing what the object held there; [] when nothing was left out.
void serialize_skip_summary(json::Object& o, const std::vector<SkipSummary>& skipped);

}  // namespace qv::diagnostics
