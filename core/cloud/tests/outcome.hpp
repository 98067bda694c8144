#pragma once
// Test helpers: what a reader makes of an input, as one comparable string.
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace qv::cloud::test {

// The text read and written straight back, or "error: " and the error with its path.
template <class T>
std::string rewrite(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? json::write_text(*r) : "error: " + r.error().text_with_path();
}

// The error words read from a value tree ("ok" when it reads).
template <class T>
std::string from_value(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "unparsable: " + v.error().text();
  auto r = json::read_value<T>(*v);
  return r ? std::string("ok") : r.error().text();
}

inline std::string fixture(std::string_view name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + std::string(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace qv::cloud::test
