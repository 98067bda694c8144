#include "qv/testkit/json_assert.hpp"

#include <qv/json/parse.hpp>
#include <qv/json/write.hpp>

namespace qv::testkit {

::testing::AssertionResult json_equal(std::string_view actual, std::string_view expected) {
  auto a = qv::json::parse(actual);
  if (!a) return ::testing::AssertionFailure() << "actual is not JSON (" << a.error().text() << "): " << actual;
  auto e = qv::json::parse(expected);
  if (!e) return ::testing::AssertionFailure() << "expected is not JSON (" << e.error().text() << "): " << expected;
  if (*a == *e) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "JSON differs\n  actual:\n"
                                       << qv::json::write_pretty(*a) << "\n  expected:\n"
                                       << qv::json::write_pretty(*e);
}

}  // namespace qv::testkit
