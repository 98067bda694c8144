#include "qv/testkit/json_assert.hpp"

#include <gtest/gtest.h>

TEST(JsonAssert, ComparesByMeaning) {
  struct Case {
    const char* actual;
    const char* expected;
    bool equal;
  };
  const Case cases[] = {
      {R"({"b":1,"a":[1,2]})", R"({ "a": [1, 2], "b": 1 })", true},
      {R"({"a":1})", R"({"a":1.0})", false},
      {R"({"a":[1,2]})", R"({"a":[2,1]})", false},
      {R"({"a":1)", R"({"a":1})", false},
      {R"({"a":1})", R"(nope)", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<bool>(qv::testkit::json_equal(c.actual, c.expected)), c.equal) << c.actual;
  }
}
