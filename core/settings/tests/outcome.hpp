#pragma once
// Test helpers: what a reader makes of an input, as one comparable string.
#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"

namespace qv::settings::test {

// "ok", or the error with its path and position.
template <class T>
std::string from_text(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? std::string("ok") : r.error().text_with_path();
}

// "ok", or the error words (value trees carry no position).
template <class T>
std::string from_value(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "unparsable: " + v.error().text();
  auto r = json::read_value<T>(*v);
  return r ? std::string("ok") : r.error().text();
}

// Text read and written straight back, or the error.
template <class T>
std::string rewrite(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? json::write_text(*r) : "error: " + r.error().text_with_path();
}

// Text read and turned into the value form, written compact.
template <class T>
std::string revalue(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? json::write_compact(json::to_value(*r)) : "error: " + r.error().text_with_path();
}

}  // namespace qv::settings::test
