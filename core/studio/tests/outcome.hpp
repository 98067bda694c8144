#pragma once
// Test helpers: what a reader or writer makes of an input, as one comparable string.
#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace qv::studio::test {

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

// The value form of v, written compact (keys sorted).
template <class T>
std::string valued(const T& v) {
  return json::write_compact(json::to_value(v));
}

}  // namespace qv::studio::test
