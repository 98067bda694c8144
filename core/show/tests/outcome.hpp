#pragma once
// Test helpers: what a reader makes of an input, as one comparable string.
#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace qv::show::test {

// The record read from text and written straight back, or the error with path and position.
template <class T>
std::string rewrite(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? json::write_text(*r) : "error: " + r.error().text_with_path();
}

// The record read from a value tree and written back, or the error words.
template <class T>
std::string rewrite_value(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "unparsable: " + v.error().text();
  auto r = json::read_value<T>(*v);
  return r ? json::write_text(*r) : "error: " + r.error().text();
}

// The record read from text, in its value form written compact.
template <class T>
std::string revalue(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? json::write_compact(json::to_value(*r)) : "error: " + r.error().text_with_path();
}

}  // namespace qv::show::test
