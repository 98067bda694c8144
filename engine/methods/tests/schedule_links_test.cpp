#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "methods_fixture.hpp"
#include "qv/engine/methods/creator_links_read.hpp"
#include "qv/engine/methods/schedule.hpp"

namespace qv::engine::test {
namespace {

class ScheduleTest : public MethodsTest {
 protected:
  void store_row(const std::string& key, const std::string& value) {
    exec("INSERT INTO settings(key, value, updated_at) VALUES ('" + key + "', '" + value + "', 0)");
  }
  static std::string entry(const std::string& id, int start, const std::string& rest = R"(,"reminded":false)") {
    return R"({"id":")" + id + R"(","info":{},"platforms":["twitch"],"start_ms":)" + std::to_string(start) +
           R"(,"remind_minutes":15)" + rest + "}";
  }
  static std::vector<std::string> ids(const std::vector<ScheduledStream>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.id);
    return out;
  }
};

TEST_F(ScheduleTest, NoRowIsEmpty) {
  auto list = run(schedule(*engine_));
  ASSERT_TRUE(list) << list.error().text();
  EXPECT_TRUE(list->empty());
}

TEST_F(ScheduleTest, SortsByStartKeepingStoredOrderOfTies) {
  store_row("schedule",
            "[" + entry("c", 300) + "," + entry("a", 100) + "," + entry("b1", 200) + "," + entry("b2", 200) + "]  \n");
  auto list = run(schedule(*engine_));
  ASSERT_TRUE(list) << list.error().text();
  EXPECT_EQ(ids(*list), (std::vector<std::string>{"a", "b1", "b2", "c"}));
}

TEST_F(ScheduleTest, DefaultsReadAndWriteBackInFull) {
  store_row("schedule", "[" + entry("a", 100, "") + "]");
  auto list = run(schedule(*engine_));
  ASSERT_TRUE(list) << list.error().text();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_FALSE((*list)[0].reminded);
  EXPECT_TRUE((*list)[0].broadcasts.empty());

  (*list)[0].broadcasts.push_back({"youtube", std::nullopt, std::nullopt, std::nullopt});
  ASSERT_TRUE(run(save_schedule(*engine_, *list)));
  const std::string stored = text("SELECT value FROM settings WHERE key = 'schedule'");
  EXPECT_NE(stored.find(R"("reminded":false,"broadcasts":[{"platform":"youtube"}]})"), std::string::npos) << stored;
  EXPECT_EQ(stored.find(' '), std::string::npos) << stored;
  auto again = run(schedule(*engine_));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *list);

  ASSERT_TRUE(run(save_schedule(*engine_, {})));
  EXPECT_EQ(text("SELECT value FROM settings WHERE key = 'schedule'"), "[]");
  auto empty = run(schedule(*engine_));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST_F(ScheduleTest, DamagedDocumentsFailAsStoreErrors) {
  const std::string no_remind = R"([{"id":"a","info":{},"platforms":[],"start_ms":1}])";
  for (const auto& value : {no_remind, "[" + entry("a", 1) + "] x", std::string("{}")}) {
    exec("DELETE FROM settings WHERE key = 'schedule'");
    store_row("schedule", value);
    auto list = run(schedule(*engine_));
    ASSERT_FALSE(list) << value;
    EXPECT_TRUE(std::holds_alternative<EngineError::Store>(list.error().kind)) << list.error().text();
  }
  EXPECT_EQ(text("SELECT value FROM settings WHERE key = 'schedule'"), "{}");  // left as it was
}

TEST_F(ScheduleTest, CreatorLinksRead) {
  auto none = run(creator_links(*engine_));
  ASSERT_TRUE(none) << none.error().text();
  EXPECT_EQ(*none, settings::CreatorLinks{});

  store_row("creator_links", R"({"twitch":"me","custom":[{"label":"shop","value":"x.example"}]} )");
  auto some = run(creator_links(*engine_));
  ASSERT_TRUE(some) << some.error().text();
  EXPECT_EQ(some->twitch, "me");
  EXPECT_FALSE(some->youtube);
  ASSERT_EQ(some->custom.size(), 1u);
  EXPECT_EQ(some->custom[0].label, "shop");

  exec("UPDATE settings SET value = '{\"twitch\":\"me\"} trailing' WHERE key = 'creator_links'");
  auto damaged = run(creator_links(*engine_));
  ASSERT_FALSE(damaged);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(damaged.error().kind));
}

}  // namespace
}  // namespace qv::engine::test
