#include "qv/store/imports/import_section.hpp"

#include <algorithm>
#include <utility>

namespace qv::store {

void ImportSection::skip(std::string name, std::string reason) {
  ++skipped;
  if (skipped_items.size() < kMaxImportItems) skipped_items.push_back({std::move(name), std::move(reason)});
}

void ImportSection::conflict(std::string name, std::string detail, bool replace) {
  ++conflicts;
  if (conflict_items.size() < kMaxImportItems) conflict_items.push_back({std::move(name), std::move(detail)});
  ++(replace ? replaced : kept);
}

void ImportSection::need_match(std::string name, std::string reason) {
  ++needs_match;
  if (needs_match_items.size() < kMaxImportItems) needs_match_items.push_back({std::move(name), std::move(reason)});
}

void ImportSection::note(std::string text) {
  if (notes.size() >= kMaxImportNotes) return;
  if (std::find(notes.begin(), notes.end(), text) != notes.end()) return;
  notes.push_back(std::move(text));
}

}  // namespace qv::store
