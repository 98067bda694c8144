#include "qv/core/studio/encoder_entries.hpp"
#include "qv/text/ascii_case.hpp"

#include <string>

namespace qv::studio {

namespace {

std::optional<diagnostics::DiagnosticsEncoder> entry_of(const json::Value& element,
                                                        std::optional<std::string_view> current) {
  const json::Value* id = element.find("id");
  if (id == nullptr || id->as_string() == nullptr) return std::nullopt;
  diagnostics::DiagnosticsEncoder e;
  e.id = *id->as_string();
  const json::Value* name = element.find("name");
  e.label = name != nullptr && name->as_string() != nullptr ? *name->as_string() : e.id;
  const json::Value* hardware = element.find("hardware");
  e.hardware = hardware != nullptr && hardware->as_bool() != nullptr ? *hardware->as_bool()
                                                                     : e.id.find("x264") == std::string::npos;
  e.codec = ascii_lower(e.id).find("hevc") != std::string::npos ? "HEVC" : "H.264";
  e.selected = current.has_value() && *current == e.id;
  return e;
}

}  // namespace

std::vector<diagnostics::DiagnosticsEncoder> encoder_entries_from_json(const json::Array& encoders,
                                                                       std::optional<std::string_view> current) {
  std::vector<diagnostics::DiagnosticsEncoder> out;
  for (const json::Value& element : encoders) {
    if (auto e = entry_of(element, current)) out.push_back(std::move(*e));
  }
  return out;
}

}  // namespace qv::studio
