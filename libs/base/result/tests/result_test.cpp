#include "qv/result.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

qv::Result<int, std::string> parse_digit(char c) {
  if (c < '0' || c > '9') return qv::fail(std::string("not a digit"));
  return c - '0';
}

qv::Result<int, std::string> sum_two(char a, char b) {
  int x = QV_TRY(parse_digit(a));
  int y = QV_TRY(parse_digit(b));
  return x + y;
}

qv::Result<void, std::string> check(bool ok) {
  if (!ok) return qv::fail(std::string("refused"));
  return {};
}

qv::Result<int, std::string> after_check(bool ok) {
  QV_TRY(check(ok));
  return 7;
}

qv::Result<std::unique_ptr<int>, std::string> make_owned() { return std::make_unique<int>(3); }

qv::Result<int, std::string> move_only() {
  auto p = QV_TRY(make_owned());
  return *p;
}

}  // namespace

TEST(Result, TryPropagatesTheFirstErrorAndYieldsValues) {
  EXPECT_EQ(sum_two('2', '5').value(), 7);
  EXPECT_EQ(sum_two('x', '5').error(), "not a digit");
  EXPECT_EQ(sum_two('2', 'y').error(), "not a digit");
}

TEST(Result, TryWorksOnVoidAndMoveOnlyResults) {
  EXPECT_EQ(after_check(true).value(), 7);
  EXPECT_EQ(after_check(false).error(), "refused");
  EXPECT_EQ(move_only().value(), 3);
}
