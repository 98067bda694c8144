#include <gtest/gtest.h>

#include "intake_fixture.hpp"
#include "qv/engine/intake/schedule_load.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine::test {
namespace {

ScheduledStream planned(std::string id, std::int64_t start_ms) {
  ScheduledStream s;
  s.id = std::move(id);
  s.start_ms = start_ms;
  return s;
}

std::vector<std::string> ids(const std::vector<ScheduledStream>& streams) {
  std::vector<std::string> out;
  for (const ScheduledStream& s : streams) out.push_back(s.id);
  return out;
}

TEST_F(IntakeTest, ScheduleLoadsInStartOrder) {
  auto none = run(load_schedule(engine));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  std::vector<ScheduledStream> stored = {planned("late", 3000), planned("tie-a", -5), planned("early", -100),
                                         planned("tie-b", -5)};
  ASSERT_TRUE(run(save_schedule(engine, stored)));
  auto loaded = run(load_schedule(engine));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(ids(*loaded), (std::vector<std::string>{"early", "tie-a", "tie-b", "late"}));
}

TEST_F(IntakeTest, DamagedScheduleIsAnErrorAndStaysStored) {
  constexpr std::string_view kDamaged = R"({"id":"not a list"})";
  ASSERT_TRUE(store::write_setting_json(*engine.db(), "schedule", kDamaged));
  auto loaded = run(load_schedule(engine));
  EXPECT_FALSE(loaded);
  auto kept = store::read_setting(*engine.db(), "schedule");
  ASSERT_TRUE(kept && *kept);
  EXPECT_EQ(**kept, kDamaged);
}

}  // namespace
}  // namespace qv::engine::test
