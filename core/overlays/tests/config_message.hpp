#pragma once
// Test helpers: a JSON value from text, and a check's outcome as one comparable text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/result.hpp"

namespace qv::overlays::testing {

inline json::Value js(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : json::Value();
}

// "ok" or the message.
template <class T>
std::string outcome(const Result<T, std::string>& r) {
  return r ? std::string("ok") : r.error();
}

}  // namespace qv::overlays::testing
