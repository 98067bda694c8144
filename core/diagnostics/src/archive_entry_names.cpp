#include "archive_entry_names.hpp"

#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"

namespace qv::diagnostics::detail {

std::string safe_entry_name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  std::size_t i = 0;
  while (i < name.size()) {
    const auto c = decode_char(name, i);
    const bool replace = c.valid && (c.value == '/' || c.value == ':' || c.value == '\\' || is_control(c.value));
    if (replace) {
      out.push_back('_');
    } else {
      out.append(name.substr(i, c.size));
    }
    i += c.size;
  }
  if (out.empty() || out == "." || out == "..") return "file.txt";
  return out;
}

std::string unique_entry_name(std::set<std::string>& used, std::string_view name) {
  std::string candidate(name);
  if (!used.contains(candidate)) {
    used.insert(candidate);
    return candidate;
  }
  const auto dot = name.rfind('.');
  const bool has_ext = dot != std::string_view::npos && dot > 0;
  const auto stem = has_ext ? name.substr(0, dot) : name;
  const auto ext = has_ext ? name.substr(dot) : std::string_view{};
  for (unsigned n = 2;; ++n) {
    candidate = std::string(stem) + "-" + std::to_string(n) + std::string(ext);
    if (!used.contains(candidate)) break;
  }
  used.insert(candidate);
  return candidate;
}

}  // namespace qv::diagnostics::detail
