#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "qv/engine/features/counter_body.hpp"
#include "qv/engine/features/counter_change.hpp"
#include "qv/json/read.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine {
namespace {

constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

class CounterRowTest : public store::test::FreshDbTest {
 protected:
  std::int64_t stored(const std::string& name) {
    return scalar("SELECT value FROM counters WHERE name = '" + name + "'");
  }
};

TEST_F(CounterRowTest, ChangesAreClampedAndWritten) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> before;  // none: no row
    CounterChange change;
    std::int64_t after;
  };
  const std::vector<Case> cases = {
      {"add on a missing counter", std::nullopt, CounterChange::add(5), 5},
      {"below zero", 1, CounterChange::add(-3), -2},
      {"set above the limit", 0, CounterChange::set(2'000'000'000), COUNTER_LIMIT},
      {"set below the limit", 0, CounterChange::set(-2'000'000'000), -COUNTER_LIMIT},
      {"add at the limit", COUNTER_LIMIT, CounterChange::add(1), COUNTER_LIMIT},
      {"most negative add saturates, then clamps", -COUNTER_LIMIT, CounterChange::add(kMin), -COUNTER_LIMIT},
      {"reset", 42, CounterChange::reset(), 0},
      {"keep on a missing counter creates it", std::nullopt, CounterChange::keep(), 0},
      {"keep brings a stored value back in bounds", 5'000'000'000, CounterChange::keep(), COUNTER_LIMIT},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "c" + std::to_string(n++);
    if (c.before) exec("INSERT INTO counters(name, value) VALUES ('" + name + "', " + std::to_string(*c.before) + ")");
    auto r = change_counter_row(*db_, name, c.change);
    ASSERT_TRUE(r) << c.name << ": " << r.error().text();
    EXPECT_EQ(c.after, *r) << c.name;
    EXPECT_EQ(c.after, stored(name)) << c.name;
  }
}

TEST_F(CounterRowTest, AValueStoredAsTextFailsAndStays) {
  exec("INSERT INTO counters(name, value) VALUES ('deaths', 'many')");
  auto r = change_counter_row(*db_, "deaths", CounterChange::add(1));
  ASSERT_FALSE(r);
  EXPECT_TRUE(store::test::is_kind<StoreError::Sql>(r.error()));
  EXPECT_EQ("many", text("SELECT value FROM counters WHERE name = 'deaths'"));
}

TEST_F(CounterRowTest, ConcurrentAddsAllCount) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 10; ++i) {
    threads.emplace_back([this] { EXPECT_TRUE(change_counter_row(*db_, "deaths", CounterChange::add(1))); });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(10, stored("deaths"));
}

json::Value body(std::string_view text) { return *json::read_text<json::Value>(text); }

std::string invalid_message(const Result<NewCounter, EngineError>& r) {
  if (r) return "(ok)";
  const auto* inv = std::get_if<EngineError::Invalid>(&r.error().kind);
  return inv ? inv->message : r.error().text();
}

TEST(CounterBody, ReadsANewCounter) {
  auto r = parse_counter_body(body(R"({"name":"  Boss Deaths!"})"));
  ASSERT_TRUE(r);
  EXPECT_EQ("boss_deaths", r->def.name);
  EXPECT_EQ("!boss_deaths", r->def.command);
  EXPECT_EQ("{counter}: {count}", r->def.reply);
  EXPECT_TRUE(r->def.enabled);
  EXPECT_EQ(0, r->value);

  r = parse_counter_body(body(R"({"name":"wins","command":"  !WINS ","reply":"r","enabled":false,"value":-3})"));
  ASSERT_TRUE(r);
  EXPECT_EQ("!wins", r->def.command);
  EXPECT_EQ("r", r->def.reply);
  EXPECT_FALSE(r->def.enabled);
  EXPECT_EQ(-3, r->value);

  r = parse_counter_body(body(R"({"name":"wins","command":null})"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->def.command);
}

TEST(CounterBody, RefusesWithTheFirstProblem) {
  const std::string name_msg = "name: use 1 to 30 lowercase letters, digits or _ (like deaths).";
  struct Case {
    const char* body;
    std::string message;
  };
  const std::vector<Case> cases = {
      {R"({})", name_msg},
      {R"({"name":5})", name_msg},
      {R"({"name":"!!!"})", name_msg},
      {R"({"name":"abcdefghijklmnopqrstuvwxyz01234"})", name_msg},  // 31 after normalising
      {R"({"name":"x","command":5})", "command: text like !deaths, or null for none."},
      {R"({"name":"x","reply":null})", "reply: must be text."},
      {R"({"name":"x","enabled":"yes"})", "enabled: must be true or false."},
      {R"({"name":"x","value":2.0})", "value: must be a whole number."},
      {R"({"name":"x","value":9223372036854775808})", "value: must be a whole number."},
      {R"({"name":"x","value":"1"})", "value: must be a whole number."},
      {R"({"name":"x","command":1,"value":2.5})", "command: text like !deaths, or null for none."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.message, invalid_message(parse_counter_body(body(c.body)))) << c.body;
}

TEST(CounterUpdateValue, WholeNumbersUpToTheLimit) {
  struct Case {
    const char* value;
    std::optional<std::int64_t> ok;
  };
  const std::vector<Case> cases = {
      {"1000000000", 1'000'000'000}, {"-1000000000", -1'000'000'000}, {"0", 0},
      {"1000000001", std::nullopt},  {"12.5", std::nullopt},          {"\"5\"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = counter_value_result(body(c.value));
    if (c.ok) {
      ASSERT_TRUE(r) << c.value;
      EXPECT_EQ(*c.ok, *r);
    } else {
      ASSERT_FALSE(r) << c.value;
      EXPECT_EQ(EngineError(EngineError::Invalid{"value: a whole number up to ±1,000,000,000."}), r.error());
    }
  }
  EXPECT_EQ(nullptr, find_value_key(body(R"({"other":1})")));
  ASSERT_NE(nullptr, find_value_key(body(R"({"value":3})")));
}

}  // namespace
}  // namespace qv::engine
