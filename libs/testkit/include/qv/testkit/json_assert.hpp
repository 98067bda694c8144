#pragma once
// Compares JSON by meaning (key order and white space ignored) and shows both sides
// pretty-printed when they differ.
#include <gtest/gtest.h>

#include <string_view>

namespace qv::testkit {

// Success when both texts parse and hold the same values; a failure names the side
// that doesn't parse or shows both sides with sorted keys.
[[nodiscard]] ::testing::AssertionResult json_equal(std::string_view actual, std::string_view expected);

}  // namespace qv::testkit

#define QV_EXPECT_JSON_EQ(actual, expected) EXPECT_TRUE(::qv::testkit::json_equal((actual), (expected)))
#define QV_ASSERT_JSON_EQ(actual, expected) ASSERT_TRUE(::qv::testkit::json_equal((actual), (expected)))
