#pragma once
// Reading helpers of these tests: the shared outcomes, and a parsed value.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/testkit/json_read.hpp"
#include "qv/json/read.hpp"

namespace qv::community::testing {

using namespace qv::testkit;

inline json::Value parsed(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : json::Value();
}

}  // namespace qv::community::testing
