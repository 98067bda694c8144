// Value trees of events, amounts, polls and chat highlights as answers and frames
// carry them: keys in byte order, absent values as null or left out as each says.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/events/chat_highlight.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/poll.hpp"
#include "qv/json/parse.hpp"

namespace qv {
namespace {

std::string text_of(const json::Value& v) { return json::write_text(v); }

Actor rowan() {
  Actor a;
  a.platform = Platform::Twitch;
  a.id = "42";
  a.display_name = "Rowan";
  return a;
}

TEST(EventValue, MembersInByteOrderWithNullsAndOmittedRaw) {
  Event e;
  e.id = "01J";
  e.seq = 18446744073709551615ULL;
  e.platform = Platform::YouTube;
  e.occurred_at = -5;
  e.received_at = 7;
  e.origin = EventOrigin::Backfill;
  e.kind = kinds::StreamOffline{};
  e.hidden = true;
  EXPECT_EQ(text_of(event_to_value(e)),
            R"({"channel":null,"id":"01J","kind":{"type":"stream_offline"},"occurred_at":-5,"origin":"backfill",)"
            R"("platform":"youtube","received_at":7,"seq":18446744073709551615,"source_id":null})");

  e.channel = EventChannel{Platform::Kick, "c1", "Friend"};
  e.source_id = "s1";
  e.raw = json::parse(R"({"b":1,"a":[true]})").value();
  EXPECT_EQ(text_of(event_to_value(e)),
            R"({"channel":{"id":"c1","name":"Friend","platform":"kick"},"id":"01J","kind":{"type":"stream_offline"},)"
            R"("occurred_at":-5,"origin":"backfill","platform":"youtube","raw":{"a":[true],"b":1},"received_at":7,)"
            R"("seq":18446744073709551615,"source_id":"s1"})");
}

TEST(EventValue, ListsOfEventsAndAmounts) {
  EXPECT_EQ(text_of(events_to_value({})), "[]");
  EXPECT_EQ(text_of(money_list_to_value({})), "[]");
  EXPECT_EQ(text_of(money_list_to_value({{-500, "USD"}, {1, "EUR"}})),
            R"([{"currency":"USD","minor":-500},{"currency":"EUR","minor":1}])");
  Event a;
  a.id = "a";
  a.kind = kinds::Follow{rowan()};
  Event b;
  b.id = "b";
  b.kind = kinds::AdBreak{30};
  const json::Value list = events_to_value({a, b});
  ASSERT_EQ(list.as_array()->size(), 2U);
  EXPECT_EQ(*(*list.as_array())[1].find("kind"), json::parse(R"({"type":"ad_break","seconds":30})").value());
  EXPECT_EQ(*(*list.as_array())[0].find("id"), json::Value("a"));
}

TEST(PollFrame, NoPollFreshPollTiesAndPlatforms) {
  EXPECT_EQ(text_of(poll_frame_data(std::nullopt)), R"({"poll":null})");

  Poll p;
  p.id = "p1";
  p.question = "Pizza?";
  p.options = {{"yes", 0}, {"no", 0}};
  p.started_at = 1000;
  EXPECT_EQ(text_of(poll_to_value(p)),
            R"({"closed":false,"ends_at":null,"id":"p1","leaders":[],"options":[{"text":"yes","votes":0},)"
            R"({"text":"no","votes":0}],"question":"Pizza?","started_at":1000,"total":0})");

  p.options = {{"a", 2}, {"b", 1}, {"c", 2}};
  p.total = 5;
  p.leaders = {0, 2};
  p.ends_at = 61000;
  p.closed = true;
  p.platforms = {PollPlatform{Platform::Kick, PollPlatformMode::Chat, std::nullopt, PollPlatformState::Active,
                              std::nullopt},
                 PollPlatform{Platform::Twitch, PollPlatformMode::Native, "tw-9", PollPlatformState::FailedFallback,
                              "fell back to chat"}};
  EXPECT_EQ(text_of(poll_frame_data(p)),
            R"({"poll":{"closed":true,"ends_at":61000,"id":"p1","leaders":[0,2],"options":[{"text":"a","votes":2},)"
            R"({"text":"b","votes":1},{"text":"c","votes":2}],"platforms":[{"mode":"chat","platform":"kick",)"
            R"("state":"active"},{"external_id":"tw-9","mode":"native","note":"fell back to chat","platform":"twitch",)"
            R"("state":"failed_fallback"}],"question":"Pizza?","started_at":1000,"total":5}})");
}

TEST(ChatHighlightFrame, ClearedAndPinned) {
  EXPECT_EQ(text_of(chat_highlight_overlay_data(std::nullopt)), R"({"highlight":null})");
  EXPECT_EQ(text_of(chat_highlight_state_data(std::nullopt)), R"({"chat_highlight":null})");

  ChatHighlight h;
  h.id = "h1";
  h.event_id = "e1";
  h.platform = Platform::Twitch;
  h.actor = Actor::anonymous_on(Platform::Twitch);
  h.content = {"hi Kappa you",
               {TextFragment{"hi "}, EmoteFragment{EmoteProvider::Native, "25", "Kappa", "u", false},
                TextFragment{" you"}}};
  h.pinned_at = 5;
  const std::string expected =
      R"({"actor":{"anonymous":true,"avatar_url":null,"badges":[],"color":null,"display_name":"Anonymous",)"
      R"("id":null,"login":"anonymous","platform":"twitch","roles":0},"content":{"fragments":[)"
      R"({"text":"hi ","type":"text"},{"id":"25","name":"Kappa","provider":"native","type":"emote","url":"u",)"
      R"("zero_width":false},{"text":" you","type":"text"}],"text":"hi Kappa you"},"event_id":"e1",)"
      R"("expires_at":null,"id":"h1","is_action":false,"pinned_at":5,"platform":"twitch","source_id":null})";
  EXPECT_EQ(text_of(chat_highlight_to_value(h)), expected);
  EXPECT_EQ(text_of(chat_highlight_state_data(h)), R"({"chat_highlight":)" + expected + "}");
  EXPECT_EQ(text_of(chat_highlight_overlay_data(h)), R"({"highlight":)" + expected + "}");
}

}  // namespace
}  // namespace qv
