#include <gtest/gtest.h>

#include "alerts_fixture.hpp"
#include "qv/engine/alerts/event_history.hpp"
#include "qv/store/events/event_log.hpp"

namespace qv::engine::test {
namespace {

class EventHistoryTest : public AlertsTest {
 protected:
  void SetUp() override {
    AlertsTest::SetUp();
    for (int i = 0; i < 10; ++i) {
      Event e;
      e.id = "e" + std::to_string(i);
      e.source_id = "s" + std::to_string(i);
      e.occurred_at = 1'700'000'000'000 + i;
      e.received_at = e.occurred_at;
      if (i % 2 == 0) {
        e.kind = kinds::ChatMessage{};
      } else {
        e.kind = kinds::Follow{};
      }
      auto seq = store::insert_event(*db_, e);
      ASSERT_TRUE(seq && *seq);
      seqs_.push_back(static_cast<std::int64_t>(**seq));
    }
    ASSERT_TRUE(store::hide_by_source(*db_, Platform::Twitch, "s8"));
  }

  std::vector<std::string> page(std::optional<std::int64_t> before, std::vector<std::string> kinds,
                                std::uint32_t limit, bool without_hidden) {
    auto got = run(list_events(db_, before, std::move(kinds), limit, without_hidden));
    EXPECT_TRUE(got) << got.error().text();
    std::vector<std::string> ids;
    if (got) {
      for (const Event& e : *got) ids.push_back(e.id);
    }
    return ids;
  }

  std::vector<std::int64_t> seqs_;
};

TEST_F(EventHistoryTest, PagesNewestFirstWithFilters) {
  using Ids = std::vector<std::string>;
  EXPECT_EQ(page(std::nullopt, {}, 3, false), (Ids{"e9", "e8", "e7"}));
  EXPECT_EQ(page(seqs_[7], {}, 3, false), (Ids{"e6", "e5", "e4"}));
  EXPECT_EQ(page(seqs_[0], {}, 3, false), Ids{});
  EXPECT_EQ(page(-4, {}, 3, false), Ids{});
  EXPECT_EQ(page(std::nullopt, {"chat_message"}, 3, false), (Ids{"e8", "e6", "e4"}));
  EXPECT_EQ(page(std::nullopt, {"chat_message"}, 3, true), (Ids{"e6", "e4", "e2"}));
}

}  // namespace
}  // namespace qv::engine::test
