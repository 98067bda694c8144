#include <gtest/gtest.h>

#include <limits>

#include "qv/core/bot/goals_json.hpp"
#include "qv/core/bot/welcome_row.hpp"
#include "qv/json/write.hpp"

namespace qv::bot {
namespace {

std::string compact(const json::Value& v) { return json::write_text(v); }

TEST(GoalsToJson, AllMembersInKeyOrder) {
  EXPECT_EQ(compact(goals_to_json({})), "[]");
  GoalView open{"g1", "Subs", GoalKind::Subs, 100, 2.5, std::nullopt, 7, std::nullopt};
  GoalView money{"g2",
                 "Tips",
                 GoalKind::Tips,
                 std::numeric_limits<double>::infinity(),
                 std::numeric_limits<double>::quiet_NaN(),
                 "EUR",
                 -1,
                 9};
  EXPECT_EQ(
      compact(goals_to_json({open, money})),
      R"([{"currency":null,"current":2.5,"ends_at":null,"id":"g1","kind":"subs","starts_at":7,"target":100.0,"title":"Subs"},)"
      R"({"currency":"EUR","current":null,"ends_at":9,"id":"g2","kind":"tips","starts_at":-1,"target":null,"title":"Tips"}])");
}

TEST(WelcomeRow, Reads) {
  const WelcomeConfig defaults;
  struct Case {
    std::optional<std::string_view> row;
    std::optional<WelcomeConfig> config;  // none: the read fails
  };
  WelcomeConfig enabled = defaults;
  enabled.enabled = true;
  const Case cases[] = {
      {std::nullopt, defaults},
      {"{}", defaults},
      {R"({"enabled":true,"other":[1]})", enabled},
      {"[true]", enabled},
      {R"({"returning_days":-1})", std::nullopt},
      {R"({"returning_days":1.5})", std::nullopt},
      {"{} x", std::nullopt},
      {R"({"enabled":true,"enabled":false})", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto read = welcome_config_from_row(c.row);
    if (c.config) {
      ASSERT_TRUE(read.has_value()) << c.row.value_or("<none>") << ": " << read.error().text();
      EXPECT_EQ(*read, *c.config);
    } else {
      EXPECT_FALSE(read.has_value()) << c.row.value_or("<none>");
    }
  }
  EXPECT_EQ(defaults.template_, "Welcome to the stream, {user}! Glad you're here.");
  EXPECT_EQ(defaults.returning_days, 30u);
  EXPECT_TRUE(defaults.returning_badge);
  EXPECT_FALSE(defaults.enabled);
}

}  // namespace
}  // namespace qv::bot
