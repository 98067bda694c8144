#pragma once
// Reading tables of these tests: each case names its reader, input and outcome.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qv/testkit/json_read.hpp"
#include "qv/json/read.hpp"

namespace qv::designs::testing {

using namespace qv::testkit;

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
