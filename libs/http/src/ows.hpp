#pragma once
// Optional white space (spaces and tabs) around header values and parameters. Pure; any thread.
#include <string_view>

namespace qv::http::detail {

[[nodiscard]] inline std::string_view trim_ows(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace qv::http::detail
