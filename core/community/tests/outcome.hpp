#pragma once
// Reads a record from text or from a parsed value and gives "ok" or the
// reader's words, so tables can state outcomes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"

namespace qv::community::testing {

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

inline json::Value parsed(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : json::Value();
}

}  // namespace qv::community::testing
