#include "qv/core/studio/safe_settings.hpp"

#include <algorithm>
#include <array>

namespace qv::studio {

namespace {

// Parts of a name that point at files, addresses or code.
constexpr std::array<std::string_view, 12> kRefusedWords{"path",   "file",    "url",    "uri",
                                                         "input",  "playlist", "command", "exec",
                                                         "script", "shader",   "source_file", "options"};

std::size_t code_points(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool plain_short_value(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::Bool:
    case json::Kind::U64:
    case json::Kind::I64:
    case json::Kind::F64: return true;
    case json::Kind::String: return code_points(*v.as_string()) <= kMaxSafeStringChars;
    default: return false;
  }
}

bool names_a_reference(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return std::any_of(kRefusedWords.begin(), kRefusedWords.end(),
                     [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

}  // namespace

std::vector<std::pair<std::string, json::Value>> safe_setting_members(const json::Object& settings,
                                                                      const std::vector<std::string>& handled) {
  std::vector<std::pair<std::string, json::Value>> out;
  for (const auto& [name, value] : settings) {
    if (!plain_short_value(value)) continue;
    if (std::find(handled.begin(), handled.end(), name) != handled.end()) continue;
    if (names_a_reference(name)) continue;
    out.emplace_back(name, value);
  }
  return out;
}

}  // namespace qv::studio
