#pragma once
// Table helpers: read a text, then compare the compact text written back or the words
// of the error.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::test {

struct ReadCase {
  std::string input;
  // The compact text written back, or the error's words (with position) when it fails.
  std::string expected;
  bool fails = false;
};

template <class T>
void check_reads(const ReadCase* cases, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.input);
    auto r = json::read_text<T>(c.input);
    if (c.fails) {
      ASSERT_FALSE(r.has_value()) << json::write_text(*r);
      EXPECT_EQ(r.error().text(), c.expected);
      EXPECT_EQ(r.error().category, json::Category::Data);
    } else {
      ASSERT_TRUE(r.has_value()) << r.error().text();
      EXPECT_EQ(json::write_text(*r), c.expected);
    }
  }
}

template <class T, std::size_t N>
void check_reads(const ReadCase (&cases)[N]) {
  check_reads<T>(cases, N);
}

}  // namespace qv::test
