#pragma once
// Reads a record three ways (from text, from a value tree, from buffered content) and
// gives "ok" or the reader's words, so tables can state outcomes per reader.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"

namespace qv::designs::testing {

template <class T>
std::string from_text(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? "ok" : r.error().message;
}
template <class T>
std::string from_value(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "parse: " + v.error().text();
  auto r = json::read_value<T>(*v);
  return r ? "ok" : r.error().message;
}
template <class T>
std::string from_content(std::string_view text) {
  auto c = json::parse_content(text);
  if (!c) return "parse: " + c.error().text();
  auto r = json::read_content<T>(*c);
  return r ? "ok" : r.error().message;
}

// The record read from text, which must succeed.
template <class T>
T read(std::string_view text) {
  auto r = json::read_text<T>(text);
  EXPECT_TRUE(r.has_value()) << text << ": " << (r ? "" : r.error().text_with_path());
  return r ? *r : T{};
}

// Compact text of the value form (keys in byte order).
template <class T>
std::string value_text(const T& v) {
  return json::write_compact(json::to_value(v));
}

struct ReadCase {
  std::string (*read)(std::string_view);
  std::string input;
  std::string outcome;
};

inline void expect_outcomes(const ReadCase* begin, const ReadCase* end) {
  for (const ReadCase* c = begin; c != end; ++c) EXPECT_EQ(c->read(c->input), c->outcome) << c->input;
}
template <std::size_t N>
void expect_outcomes(const ReadCase (&cases)[N]) {
  expect_outcomes(cases, cases + N);
}

}  // namespace qv::designs::testing
