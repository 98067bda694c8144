#include "qv/core/studio/library.hpp"

#include "qv/json/write.hpp"

namespace qv::studio {

json::Value Shelf::serialize() const { return json::to_value(*this); }

Result<Library, json::Error> Library::parse(std::string_view text) { return json::read_text<Library>(text); }

std::string Library::to_text() const { return json::write_text(*this, {.layout = json::Layout::Pretty}); }

Result<std::vector<Entry>, json::Error> read_entries(std::string_view text) {
  return json::read_text<std::vector<Entry>>(text);
}

}  // namespace qv::studio
