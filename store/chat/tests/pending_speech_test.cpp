#include "qv/store/chat/pending_speech.hpp"

#include <gtest/gtest.h>

#include <string>

#include "chat_fixture.hpp"

namespace qv::store {
namespace {

PendingSpeech item(std::string id, std::string event_id, std::int64_t at = 1) {
  PendingSpeech p;
  p.id = std::move(id);
  p.event_id = std::move(event_id);
  p.text = "read me";
  p.created_at = at;
  return p;
}

class PendingSpeechTest : public test::ChatDbTest {
 protected:
  void event_row(const std::string& id, const std::string& platform, const std::string& user, const std::string& kind) {
    exec("INSERT INTO events(id, platform, kind, origin, occurred_at, received_at, actor_id, data) VALUES ('" + id +
         "', '" + platform + "', '" + kind + "', 'live', 0, 0, '" + user + "', '{}')");
  }
  void save(const PendingSpeech& p) {
    auto s = save_pending_speech(*db_, p);
    ASSERT_TRUE(s) << s.error().text();
  }
};

TEST_F(PendingSpeechTest, SaveReplacesAndTakeRemovesOnce) {
  PendingSpeech full = item("p1", "e1", 5);
  full.platform = "youtube";
  full.name = "Ann";
  full.amount = "$5.00";
  save(item("p1", "e0"));
  save(full);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM tts_pending"), 1);
  save(item("p2", "e2", 3));

  EXPECT_EQ(pending_speech_item(*db_, "p1").value(), full);
  auto list = pending_speech_list(*db_).value();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "p2");  // oldest first

  EXPECT_EQ(take_pending_speech(*db_, "p2").value(), item("p2", "e2", 3));  // optional fields absent
  EXPECT_EQ(take_pending_speech(*db_, "p2").value(), std::nullopt);
  EXPECT_EQ(pending_speech_item(*db_, "p2").value(), std::nullopt);
}

TEST_F(PendingSpeechTest, DropsAndCountsReachOnlyStoredChat) {
  event_row("c1", "twitch", "u", "chat_message");
  event_row("c2", "kick", "u", "chat_message");
  event_row("t1", "twitch", "u", "tip");
  save(item("p1", "c1"));
  save(item("p2", "c2"));
  save(item("p3", "t1"));
  save(item("p4", "never-stored"));

  EXPECT_EQ(pending_chat_speech_count(*db_).value(), 2u);
  EXPECT_EQ(drop_pending_speech_of_user(*db_, Platform::Twitch, "").value(), 0u);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM tts_pending"), 4);
  EXPECT_EQ(drop_pending_speech_of_user(*db_, Platform::Twitch, "u").value(), 1u);
  EXPECT_EQ(pending_speech_item(*db_, "p2").value()->id, "p2");
  EXPECT_TRUE(pending_speech_item(*db_, "p3").value());

  exec("DELETE FROM events WHERE id = 'c2'");  // pruned chat: no longer counted
  EXPECT_EQ(pending_chat_speech_count(*db_).value(), 0u);
  EXPECT_EQ(drop_pending_speech_of_event(*db_, "never-stored").value(), 1u);
  EXPECT_EQ(drop_pending_speech_of_event(*db_, "never-stored").value(), 0u);
}

}  // namespace
}  // namespace qv::store
