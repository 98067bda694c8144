#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <future>

#include "chat_fixture.hpp"
#include "qv/engine/chat/event_intake.hpp"
#include "qv/json/parse.hpp"

namespace qv::engine::test {
namespace {

namespace asio = boost::asio;

Event follow_event(std::string source_id, EventOrigin origin = EventOrigin::Live) {
  Event e;
  e.platform = Platform::Twitch;
  e.origin = origin;
  if (!source_id.empty()) e.source_id = std::move(source_id);
  kinds::Follow follow;
  follow.actor.id = "f1";
  follow.actor.display_name = "Fan";
  e.kind = std::move(follow);
  return e;
}

Event tip_event(std::string source_id, PaymentStatus status) {
  Event e;
  e.platform = Platform::Tips;
  e.source_id = std::move(source_id);
  kinds::Tip tip;
  tip.actor.display_name = "Giver";
  tip.status = status;
  e.kind = std::move(tip);
  return e;
}

// The "type" of each replayable frame, in ring order.
std::vector<std::string> frame_types(const FrameHub& hub) {
  std::vector<std::string> out;
  for (const auto& text : hub.frames_since(0).texts) {
    auto value = json::parse(*text);
    const json::Value* type = value ? value->find("type") : nullptr;
    out.push_back(type != nullptr && type->as_string() != nullptr ? *type->as_string() : "?");
  }
  return out;
}

class IntakeTest : public ChatTest {};

TEST_F(IntakeTest, SecondDeliveryOfOnePlatformEventIsDropped) {
  run(ingest_event(*host, follow_event("evt-1")));
  run(ingest_event(*host, follow_event("evt-1")));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 1);
  EXPECT_EQ(frame_types(host->hub), std::vector<std::string>{"event"});
  EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "alert"), 1);
}

TEST_F(IntakeTest, AnEventTheLogAlreadyHoldsEndsAfterTheStoreStep) {
  run(ingest_event(*host, follow_event("evt-1")));
  host->state = std::make_shared<ChatState>();  // the window forgot it, as after 15 minutes
  host->steps.clear();
  run(ingest_event(*host, follow_event("evt-1")));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 1);
  EXPECT_TRUE(host->steps.empty());
  EXPECT_EQ(frame_types(host->hub).size(), 1u);
}

// The sender's viewer record is noted along with the insert: once per stored message, not
// for a delivery the log already holds, and still for test messages, which aren't stored.
TEST_F(IntakeTest, ChatSenderIsNotedOncePerMessage) {
  run(ingest_event(*host, chat_event("hello")));
  host->state = std::make_shared<ChatState>();  // the window forgot it, as after 15 minutes
  run(ingest_event(*host, chat_event("hello")));
  run(ingest_event(*host, chat_event("again")));
  Event test = chat_event("test line");
  test.origin = EventOrigin::Test;
  run(ingest_event(*host, std::move(test)));
  EXPECT_EQ(scalar("SELECT messages FROM viewer_identities WHERE user_id = 'u1'"), 3);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 2);
  EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "welcome:first"), 1);
}

TEST_F(IntakeTest, TestEventsAreRoutedButNeitherDeduplicatedNorStored) {
  run(ingest_event(*host, follow_event("evt-1", EventOrigin::Test)));
  run(ingest_event(*host, follow_event("evt-1", EventOrigin::Test)));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 0);
  EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "alert"), 2);
  EXPECT_EQ(frame_types(host->hub).size(), 2u);
}

TEST_F(IntakeTest, EachTipStatusIsAnEventOfItsOwn) {
  run(ingest_event(*host, tip_event("pay-1", PaymentStatus::Pending)));
  run(ingest_event(*host, tip_event("pay-1", PaymentStatus::Captured)));
  run(ingest_event(*host, tip_event("pay-1", PaymentStatus::Pending)));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 2);
  EXPECT_EQ(text("SELECT group_concat(source_id, ',') FROM (SELECT source_id FROM events ORDER BY seq)"),
            "pending#pay-1,pay-1");
}

TEST_F(IntakeTest, StagesRunInOrderForAPassingChatMessage) {
  host->settings->live[Platform::Twitch] = true;
  run(ingest_event(*host, chat_event("hello there")));
  EXPECT_EQ(host->steps, (std::vector<std::string>{"session", "loyalty", "smart_moderation", "welcome:first",
                                                   "smart_question", "history", "speak", "automations",
                                                   "followups"}));
  EXPECT_EQ(frame_types(host->hub), (std::vector<std::string>{"event", "chatter"}));
  auto chatters = host->state->take_chatters();
  EXPECT_EQ(chatters.size(), 1u);
}

TEST_F(IntakeTest, HeldMessageIsAnnouncedButGoesNoFurther) {
  host->settings->panic_active = true;
  auto overlay = host->hub.subscribe();
  run(ingest_event(*host, chat_event("hi", "u1", roles::FIRST_TIME)));
  EXPECT_EQ(frame_types(host->hub), (std::vector<std::string>{"event", "held", "chatter"}));
  EXPECT_FALSE(host->saw("automations"));
  EXPECT_FALSE(host->saw("followups"));
  EXPECT_FALSE(overlay.try_recv());  // no overlay copy
  EXPECT_EQ(scalar("SELECT held FROM events"), 1);
  EXPECT_TRUE(host->state->take_chatters().empty());
}

TEST_F(IntakeTest, ViewerCountsAndStatusesSkipTheLog) {
  Event count;
  count.kind = kinds::ViewerCount{42};
  run(ingest_event(*host, count));
  run(ingest_event(*host, count));  // never deduplicated
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 0);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"unstored", "unstored"}));
}

TEST_F(IntakeTest, GiftedSubIsStoredButNotAlerted) {
  Event e;
  e.source_id = "sub-1";
  kinds::Subscription sub;
  sub.gifted_by = Actor{};
  e.kind = sub;
  run(ingest_event(*host, e));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 1);
  EXPECT_FALSE(host->saw("alert"));
}

// A full queue makes the sender wait; every event still arrives, in order.
TEST_F(IntakeTest, FloodBackPressuresTheSenderAndLosesNothing) {
  auto [tx, rx] = event_channel(2);
  constexpr int kEvents = 40;
  ASSERT_TRUE(tx.try_send(follow_event("flood-0")));
  ASSERT_TRUE(tx.try_send(follow_event("flood-1")));
  auto refused = tx.try_send(follow_event("flood-x"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, rt::MpscTrySendError<Event>::Kind::full);

  std::promise<void> sent;
  auto done = sent.get_future();
  auto sender = [](EventSender out, std::promise<void>* finished) -> asio::awaitable<void> {
    for (int i = 2; i < kEvents; ++i) {
      auto ok = co_await out.send(follow_event("flood-" + std::to_string(i)));
      if (!ok) break;
    }
    finished->set_value();
  };
  asio::co_spawn(runtime.executor(), sender(std::move(tx), &sent), asio::detached);
  EXPECT_LE(rx.size(), 2u);
  run(event_pipeline_task(host, std::move(rx)));  // ends once the sender is gone
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), kEvents);
  EXPECT_EQ(text("SELECT group_concat(source_id, ',') FROM (SELECT source_id FROM events ORDER BY seq LIMIT 3)"),
            "flood-0,flood-1,flood-2");
  EXPECT_EQ(text("SELECT source_id FROM events ORDER BY seq DESC LIMIT 1"), "flood-39");
}

}  // namespace
}  // namespace qv::engine::test
