// The event record: the 22 kinds tagged by `type`, the object and array forms, the
// stored compact text and the value trees frames carry.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/events/event_kind.hpp"
#include "qv/json/parse.hpp"
#include "read_check.hpp"

namespace qv {
namespace {

using test::check_reads;
using test::ReadCase;

constexpr std::string_view kActor = R"({"platform":"twitch","display_name":"Rowan"})";
const std::string kActorOut =
    R"({"platform":"twitch","id":null,"login":null,"display_name":"Rowan","avatar_url":null,"color":null,)"
    R"("roles":0,"badges":[],"anonymous":false})";
const std::string kKinds =
    "one of `chat_message`, `message_deleted`, `user_messages_cleared`, `follow`, `raid`, `viewer_count`, "
    "`subscription`, `gift_batch`, `platform_gift`, `paid_message`, `tip`, `reversal`, `reward_redemption`, `ban`, "
    "`unban`, `mode_changed`, `stream_online`, `stream_offline`, `ad_break`, `native_poll`, `connector`, `unknown`";

std::string with_actor(std::string_view text, std::string_view actor) {
  std::string s(text);
  for (auto at = s.find("@A"); at != std::string::npos; at = s.find("@A")) s.replace(at, 2, actor);
  return s;
}
std::string in(std::string_view text) { return with_actor(text, kActor); }
std::string out(std::string_view text) { return with_actor(text, kActorOut); }

TEST(EventKind, EveryKindRoundTripsThroughTheStoredForm) {
  const std::string texts[] = {
      out(R"({"type":"chat_message","actor":@A,"content":{"text":"hi","fragments":[{"type":"text","text":"hi"}]},"reply_to":"m1","is_action":true})"),
      R"({"type":"message_deleted","message_id":"m1"})",
      out(R"({"type":"user_messages_cleared","target":@A})"),
      out(R"({"type":"follow","actor":@A})"),
      out(R"({"type":"raid","from":@A,"viewers":4294967295})"),
      R"({"type":"viewer_count","count":18446744073709551615})",
      out(R"({"type":"subscription","actor":@A,"tier":{"type":"level","id":"1","name":"Gold"},"months":3,"message":{"text":"","fragments":[]},"gifted_by":@A})"),
      out(R"({"type":"gift_batch","gifter":@A,"tier":{"type":"prime"},"count":5})"),
      out(R"({"type":"platform_gift","actor":@A,"value":{"unit":{"other":"stars"},"amount":7},"message":null})"),
      out(R"({"type":"paid_message","actor":@A,"money":{"minor":499,"currency":"USD"},"content":null,"sticker_url":"s"})"),
      out(R"({"type":"tip","actor":@A,"money":{"minor":-1,"currency":"INR"},"message":"ty","provider":"ko_fi","payment_ref":"p","status":"captured"})"),
      R"({"type":"reversal","original_source_id":"t1","reason":"chargeback"})",
      out(R"({"type":"reward_redemption","actor":@A,"reward":"Hydrate","cost":0,"input":null})"),
      out(R"({"type":"ban","target":@A,"reason":"spam","until":-1})"),
      out(R"({"type":"unban","target":@A})"),
      R"({"type":"mode_changed","mode":"emote_only","enabled":false})",
      R"({"type":"stream_online","title":null})",
      R"({"type":"stream_offline"})",
      R"({"type":"ad_break","seconds":90})",
      R"({"type":"native_poll","poll_id":"p","counts":[0,18446744073709551615],"ended":true})",
      R"({"type":"connector","state":"scopes_missing","scopes":["chat:read"]})",
      R"({"type":"unknown","name":"hype_train"})",
  };
  ASSERT_EQ(std::size(texts), kEventTypeCount);
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(texts[i]);
    auto k = read_event_kind(texts[i]);
    ASSERT_TRUE(k.has_value()) << k.error().text();
    EXPECT_EQ(k->index(), i);
    EXPECT_EQ(static_cast<std::size_t>(event_type(*k)), i);
    EXPECT_EQ(write_event_kind(*k), texts[i]);
    // The value tree holds the same members, only in key order.
    EXPECT_EQ(json::to_value(*k), json::parse(texts[i]).value());
    EXPECT_EQ(json::read_value<EventKind>(event_kind_to_value(*k)).value(), *k);
  }
}

TEST(EventKind, PersonOfEachKind) {
  const Actor rowan = json::read_text<Actor>(kActor).value();
  const Actor* none = nullptr;
  const Actor raider = [&] {
    Actor a = rowan;
    a.display_name = "Raider";
    return a;
  }();
  struct Case {
    EventKind kind;
    const Actor* person;
  };
  const Case cases[] = {
      {kinds::Follow{rowan}, &rowan},
      {kinds::Raid{raider, 3}, &raider},
      {kinds::GiftBatch{raider, Tier1{}, 5}, &raider},
      {kinds::Ban{raider, std::nullopt, std::nullopt}, &raider},
      {kinds::UserMessagesCleared{rowan}, &rowan},
      {kinds::Subscription{rowan, Tier1{}, 1, std::nullopt, raider}, &rowan},
      {kinds::Tip{raider, Money{1, "USD"}, std::nullopt, PaymentProvider::Stripe, "r", PaymentStatus::Captured},
       &raider},
      {kinds::ViewerCount{4}, none},
      {kinds::StreamOffline{}, none},
      {kinds::Reversal{"s", ReversalReason::Refund}, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(event_type_name(event_type(c.kind)));
    const Actor* got = event_actor(c.kind);
    if (c.person == nullptr) {
      EXPECT_EQ(got, nullptr);
    } else {
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(*got, *c.person);
    }
  }
}

TEST(EventKind, ReadingRules) {
  const ReadCase cases[] = {
      // The tag may stand anywhere.
      {in(R"({"viewers":5,"from":@A,"type":"raid"})"), out(R"({"type":"raid","from":@A,"viewers":5})")},
      // Optional members left out read as none and are written as null.
      {in(R"({"type":"tip","actor":@A,"money":{"minor":1,"currency":"USD"},"provider":"paypal","payment_ref":"r","status":"pending"})"),
       out(R"({"type":"tip","actor":@A,"money":{"minor":1,"currency":"USD"},"message":null,"provider":"paypal","payment_ref":"r","status":"pending"})")},
      {in(R"({"type":"ban","target":@A})"), out(R"({"type":"ban","target":@A,"reason":null,"until":null})")},
      {in(R"({"type":"subscription","actor":@A,"tier":{"type":"tier1"},"months":1})"),
       out(R"({"type":"subscription","actor":@A,"tier":{"type":"tier1"},"months":1,"message":null,"gifted_by":null})")},
      // Unknown members are skipped, repeats of them too.
      {in(R"({"type":"chat_message","badges":[1],"badges":{},"actor":@A,"content":{"text":"","fragments":[]},"is_action":false})"),
       out(R"({"type":"chat_message","actor":@A,"content":{"text":"","fragments":[]},"reply_to":null,"is_action":false})")},
      {R"({"type":"stream_offline","title":"x"})", R"({"type":"stream_offline"})"},
      {R"({"type":"native_poll","poll_id":"p","counts":[],"ended":false})",
       R"({"type":"native_poll","poll_id":"p","counts":[],"ended":false})"},
      {R"({"type":"connector","state":"reconnecting","attempt":3})",
       R"({"type":"connector","state":"reconnecting","attempt":3})"},
      {R"({"state":"connected","type":"connector"})", R"({"type":"connector","state":"connected"})"},
      // The array form: tag first, then every member by position.
      {in(R"(["follow",@A])"), out(R"({"type":"follow","actor":@A})")},
      {R"(["stream_online",null])", R"({"type":"stream_online","title":null})"},
      {R"(["stream_offline"])", R"({"type":"stream_offline"})"},
      {R"(["connector","reconnecting",3])", R"({"type":"connector","state":"reconnecting","attempt":3})"},
      {R"(  {"type":"follow","actor":{"platform":"kick","display_name":"K"}}  )",
       R"({"type":"follow","actor":{"platform":"kick","id":null,"login":null,"display_name":"K","avatar_url":null,"color":null,"roles":0,"badges":[],"anonymous":false}})"},
  };
  check_reads<EventKind>(cases);
}

TEST(EventKind, Failures) {
  const ReadCase cases[] = {
      {in(R"({"type":"tip","actor":@A,"money":{"minor":1,"currency":"USD"},"provider":"paypal","payment_ref":"r","status":"Captured"})"),
       "unknown variant `Captured`, expected one of `pending`, `captured`, `refunded`, `disputed` at line 1 column 162",
       true},
      {in(R"({"type":"raid","from":@A,"viewers":4294967296})"),
       "invalid value: integer `4294967296`, expected u32 at line 1 column 88", true},
      {in(R"({"type":"ban","target":@A,"until":1.5})"),
       "invalid type: floating point `1.5`, expected i64 at line 1 column 80", true},
      {R"({"type":"native_poll","poll_id":"p","counts":[-1],"ended":false})",
       "invalid value: integer `-1`, expected u64 at line 1 column 64", true},
      {in(R"({"type":"subscription","actor":@A,"months":1})"), "missing field `tier` at line 1 column 87", true},
      {R"({"type":"unknown"})", "missing field `name` at line 1 column 18", true},
      {in(R"({"type":"follow","actor":@A,"actor":@A})"), "duplicate field `actor` at line 1 column 123", true},
      {R"({"type":"follow","type":"follow"})", "duplicate field `type` at line 1 column 23", true},
      {R"({"type":"Tip"})", "unknown variant `Tip`, expected " + kKinds + " at line 1 column 13", true},
      {R"({"type":"message"})", "unknown variant `message`, expected " + kKinds + " at line 1 column 17", true},
      {R"({"type":3})", "invalid type: integer `3`, expected variant identifier at line 1 column 9", true},
      {R"({"type":null})", "invalid type: null, expected variant identifier at line 1 column 12", true},
      {R"({"type":["raid"]})", "invalid type: sequence, expected variant identifier at line 1 column 9", true},
      {R"({"count":1})", "missing field `type` at line 1 column 11", true},
      {"[]", "missing field `type` at line 1 column 2", true},
      {R"("follow")", R"(invalid type: string "follow", expected internally tagged enum EventKind at line 1 column 8)",
       true},
      {R"({"type":"mode_changed","mode":"slow","enabled":null})",
       "invalid type: null, expected a boolean at line 1 column 52", true},
      // Held-back elements are buffered content, whose long-array message differs.
      {R"(["stream_offline",1])", "invalid length 1, expected 0 elements in sequence at line 1 column 20", true},
      {in(R"(["chat_message",@A,{"text":"","fragments":[]},null])"),
       "invalid length 3, expected struct variant EventKind::ChatMessage with 4 elements at line 1 column 93", true},
      {R"({"type":"connector","state":"Connected"})",
       "unknown variant `Connected`, expected one of `connected`, `reconnecting`, `disconnected`, "
       "`sign_in_needed`, `scopes_missing` at line 1 column 40",
       true},
      {R"({"type":"connector"})", "missing field `state` at line 1 column 20", true},
  };
  check_reads<EventKind>(cases);
}

TEST(EventKind, TrailingCharactersAreSyntaxErrors) {
  auto r = read_event_kind(R"({"type":"stream_offline"} x)");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().category, json::Category::Syntax);
  EXPECT_EQ(r.error().text(), "trailing characters at line 1 column 27");
}

TEST(EventKind, ValueTreesSortMembersByKey) {
  auto chat = read_event_kind(in(R"({"type":"chat_message","actor":@A,"content":{"text":"a","fragments":[]},"is_action":false})"));
  ASSERT_TRUE(chat.has_value());
  const std::string text = json::write_text(event_kind_to_value(*chat));
  EXPECT_EQ(text.rfind(R"({"actor":)", 0), 0U) << text;
  EXPECT_TRUE(text.ends_with(R"("type":"chat_message"})")) << text;
  const EventKind sub = kinds::Subscription{Actor{}, TierLevel{"1", "Gold"}, 2, std::nullopt, std::nullopt};
  EXPECT_NE(json::write_text(event_kind_to_value(sub)).find(R"("tier":{"id":"1","name":"Gold","type":"level"})"),
            std::string::npos);
  const EventKind conn = kinds::Connector{connector_state::Reconnecting{3}};
  EXPECT_EQ(json::write_text(event_kind_to_value(conn)), R"({"attempt":3,"state":"reconnecting","type":"connector"})");
}

TEST(EventKind, TagReader) {
  struct Case {
    std::string_view input;
    std::string expected;  // the kind's name, or the error text
  };
  const Case cases[] = {
      {R"( "unknown")", "unknown"},
      {R"("stream_offline")", "stream_offline"},
      {R"("Tip")", "unknown variant `Tip`, expected " + kKinds + " at line 1 column 5"},
      {"3", "invalid type: integer `3`, expected variant identifier at line 1 column 1"},
      {"null", "invalid type: null, expected variant identifier at line 1 column 4"},
      {R"({"follow":null})", "invalid type: map, expected variant identifier at line 1 column 1"},
      {"  ", "EOF while parsing a value at line 1 column 2"},
      {"x", "expected value at line 1 column 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    json::TextReader reader(c.input);
    EventType t{};
    if (read_event_kind_tag(reader, t)) {
      EXPECT_EQ(event_type_name(t), c.expected);
    } else {
      EXPECT_EQ(reader.error().text(), c.expected);
    }
  }
}

}  // namespace
}  // namespace qv
