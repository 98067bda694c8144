// The alert rule's two written forms: the stored row text and the answer value.
#include <gtest/gtest.h>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/json/write.hpp"

namespace qv::alerts {
namespace {

TEST(AlertRuleForms, StoredTextInDeclarationOrderAnswerSorted) {
  AlertRule rule;
  rule.id = "r1";
  rule.name = "Follows";
  rule.enabled = true;
  rule.kinds = {"follow"};
  EXPECT_EQ(json::write_text(rule),
            R"({"id":"r1","name":"Follows","enabled":true,"kinds":["follow"],"platforms":[],"variations":[],)"
            R"("interrupt":false})");
  EXPECT_EQ(json::write_compact(json::to_value(rule)),
            R"({"enabled":true,"id":"r1","interrupt":false,"kinds":["follow"],"name":"Follows","platforms":[],)"
            R"("variations":[]})");
}

}  // namespace
}  // namespace qv::alerts
