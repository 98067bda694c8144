// Platforms, role levels and the event name sets: names, order, exact matching and
// the errors that list the names.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "qv/core/events/event.hpp"
#include "qv/core/events/event_enums.hpp"
#include "qv/core/events/media_file_kind.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/events/roles.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"
#include "read_check.hpp"

namespace qv {
namespace {

const std::string kPlatforms = "one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel`";

TEST(Platform, NamesDisplayNamesAndNumbersRoundTrip) {
  struct Case {
    Platform p;
    std::string_view name;
    std::string_view display;
    int number;
  };
  const Case cases[] = {{Platform::Twitch, "twitch", "Twitch", 0},         {Platform::YouTube, "youtube", "YouTube", 1},
                        {Platform::Kick, "kick", "Kick", 2},               {Platform::Facebook, "facebook", "Facebook", 3},
                        {Platform::Tips, "tips", "Tips", 4},               {Platform::Quorvel, "quorvel", "Quorvel", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.p), c.number);
    EXPECT_EQ(platform_name(c.p), c.name);
    EXPECT_EQ(platform_display_name(c.p), c.display);
    EXPECT_EQ(platform_from_name(c.name), c.p);
    const std::string text = json::write_text(c.p);
    EXPECT_EQ(text, "\"" + std::string(c.name) + "\"");
    EXPECT_EQ(json::read_text<Platform>(text).value(), c.p);
    EXPECT_EQ(has_connector(c.p), c.number <= 3);
  }
}

TEST(Platform, RefusesEverythingButTheExactName) {
  struct Case {
    std::string_view input;
    std::string error;
  };
  const Case cases[] = {
      {R"("YouTube")", "unknown variant `YouTube`, expected " + kPlatforms + " at line 1 column 9"},
      {R"("youtube ")", "unknown variant `youtube `, expected " + kPlatforms + " at line 1 column 10"},
      {R"("yt")", "unknown variant `yt`, expected " + kPlatforms + " at line 1 column 4"},
      {R"(" kick")", "unknown variant ` kick`, expected " + kPlatforms + " at line 1 column 7"},
      {"0", "expected value at line 1 column 1"},
      {R"({"kick":true})", "invalid type: boolean `true`, expected unit at line 1 column 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    auto r = json::read_text<Platform>(c.input);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().text(), c.error);
  }
  EXPECT_EQ(platform_from_name("Twitch"), std::nullopt);
  // The one-member object form is read, never written.
  EXPECT_EQ(json::read_text<Platform>(R"({"tips":null})").value(), Platform::Tips);
  auto tree = json::read_value<Platform>(json::Value(std::uint64_t{0}));
  ASSERT_FALSE(tree.has_value());
  EXPECT_EQ(tree.error().message, "invalid type: integer `0`, expected string or map");
}

TEST(Platform, KeyedMapsFollowPlatformOrderInTextAndByteOrderInTrees) {
  const std::map<Platform, int> m{{Platform::Kick, 1}, {Platform::Twitch, 2}};
  EXPECT_EQ(json::write_text(m), R"({"twitch":2,"kick":1})");
  EXPECT_EQ(json::write_text(json::to_value(m)), R"({"kick":1,"twitch":2})");
  auto bad = json::read_text<std::map<Platform, int>>(R"({"twitch":1,"Kick":2})");
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().message, "unknown variant `Kick`, expected " + kPlatforms);
}

TEST(Platform, ListsKeepOrderAndRepeatsAndRefuseNull) {
  auto list = json::read_text<std::vector<Platform>>(R"(["kick","twitch","kick"])");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(*list, (std::vector<Platform>{Platform::Kick, Platform::Twitch, Platform::Kick}));
  auto null = json::read_text<std::vector<Platform>>("null");
  ASSERT_FALSE(null.has_value());
  EXPECT_EQ(null.error().message, "invalid type: null, expected a sequence");
}

TEST(RoleLevel, ReadsAliasesWritesCanonicalNames) {
  struct Case {
    std::string_view name;
    RoleLevel level;
  };
  const Case cases[] = {{"everyone", RoleLevel::Everyone}, {"subs", RoleLevel::Subs},
                        {"subscriber", RoleLevel::Subs},   {"subscribers", RoleLevel::Subs},
                        {"vip", RoleLevel::Vips},          {"vips", RoleLevel::Vips},
                        {"mod", RoleLevel::Mods},          {"moderator", RoleLevel::Mods},
                        {"moderators", RoleLevel::Mods},   {"mods", RoleLevel::Mods}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(role_level_from_name(c.name), c.level);
    auto r = json::read_text<RoleLevel>("\"" + std::string(c.name) + "\"");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, c.level);
  }
  EXPECT_EQ(json::write_text(RoleLevel::Mods), R"("mods")");
  EXPECT_EQ(role_level_name(RoleLevel::Subs), "subs");
  auto bad = json::read_text<RoleLevel>(R"("Mods")");
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().message,
            "unknown variant `Mods`, expected one of `everyone`, `subs`, `subscriber`, `subscribers`, `vip`, `vips`, "
            "`mod`, `moderator`, `moderators`, `mods`");
}

TEST(RoleLevel, Admission) {
  struct Case {
    RoleFlags roles;
    bool subs, vips, mods;
  };
  const Case cases[] = {
      {0, false, false, false},
      {roles::BROADCASTER, true, true, true},
      {roles::MODERATOR, true, true, true},
      {roles::VIP, true, true, false},
      {roles::SUBSCRIBER, true, false, false},
      {roles::MEMBER, true, false, false},
      {roles::FOUNDER, false, false, false},
      {roles::STAFF | roles::VERIFIED | roles::BOT | roles::FIRST_TIME, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roles);
    EXPECT_TRUE(admits(RoleLevel::Everyone, c.roles));
    EXPECT_EQ(admits(RoleLevel::Subs, c.roles), c.subs);
    EXPECT_EQ(admits(RoleLevel::Vips, c.roles), c.vips);
    EXPECT_EQ(admits(RoleLevel::Mods, c.roles), c.mods);
  }
}

template <class E>
std::string unknown_error(std::string_view input) {
  auto r = json::read_text<E>("\"" + std::string(input) + "\"");
  return r.has_value() ? "read" : r.error().message;
}

TEST(EventEnums, ExactNamesAndListedErrors) {
  EXPECT_EQ(json::read_text<PaymentProvider>(R"("ko_fi")").value(), PaymentProvider::KoFi);
  EXPECT_EQ(json::read_text<ChatMode>(R"("unique_chat")").value(), ChatMode::UniqueChat);
  EXPECT_EQ(json::read_text<ReversalReason>(R"("cancelled")").value(), ReversalReason::Cancelled);
  struct Case {
    std::string actual;
    std::string expected;
  };
  const Case cases[] = {
      {unknown_error<PaymentProvider>("kofi"),
       "unknown variant `kofi`, expected one of `razorpay`, `stripe`, `paypal`, `ko_fi`"},
      {unknown_error<PaymentProvider>("ko-fi"),
       "unknown variant `ko-fi`, expected one of `razorpay`, `stripe`, `paypal`, `ko_fi`"},
      {unknown_error<PaymentStatus>("Captured"),
       "unknown variant `Captured`, expected one of `pending`, `captured`, `refunded`, `disputed`"},
      {unknown_error<ChatMode>("slow_mode"),
       "unknown variant `slow_mode`, expected one of `followers_only`, `subscribers_only`, `emote_only`, `slow`, "
       "`unique_chat`"},
      {unknown_error<ReversalReason>("Refund"),
       "unknown variant `Refund`, expected one of `refund`, `chargeback`, `cancelled`"},
      {unknown_error<EventOrigin>("Live"),
       "unknown variant `Live`, expected one of `live`, `backfill`, `replay`, `test`"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(EventEnums, ReasonFromBufferedContentTakesTheObjectForm) {
  auto content = json::parse_content(R"({"refund":null})").value();
  EXPECT_EQ(json::read_content<ReversalReason>(content).value(), ReversalReason::Refund);
  auto empty = json::parse_content(R"({"refund":{}})").value();
  EXPECT_EQ(json::read_content<ReversalReason>(empty).value(), ReversalReason::Refund);
  auto bad = json::read_content<ReversalReason>(json::parse_content(R"({"refund":true})").value());
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().message, "invalid type: boolean `true`, expected unit");
}

TEST(EventEnums, EventTypeNamesFollowTheKindOrder) {
  EXPECT_EQ(event_type_name(EventType::ChatMessage), "chat_message");
  EXPECT_EQ(event_type_name(EventType::StreamOffline), "stream_offline");
  EXPECT_EQ(event_type_name(EventType::Connector), "connector");
  EXPECT_EQ(event_type_name(EventType::Unknown), "unknown");
  EXPECT_EQ(event_type_from_name("native_poll"), EventType::NativePoll);
  EXPECT_EQ(event_type_from_name("Tip"), std::nullopt);
}

TEST(StoredColumns, OriginAndPlatformReadBackFromBareText) {
  EXPECT_EQ(event_origin_from_column("test").value(), EventOrigin::Test);
  EXPECT_EQ(platform_from_column("facebook").value(), Platform::Facebook);
  auto live = event_origin_from_column("Live");
  ASSERT_FALSE(live.has_value());
  EXPECT_EQ(live.error().message, "unknown variant `Live`, expected one of `live`, `backfill`, `replay`, `test`");
  // Text that would break naive quoting still gets the name error.
  auto quoted = event_origin_from_column("li\"ve");
  ASSERT_FALSE(quoted.has_value());
  EXPECT_EQ(quoted.error().category, json::Category::Data);
  EXPECT_EQ(quoted.error().message,
            "unknown variant `li\"ve`, expected one of `live`, `backfill`, `replay`, `test`");
}

TEST(MediaFileKind, NamesAndSizeLimits) {
  EXPECT_EQ(json::write_text(MediaFileKind::Sound), R"("sound")");
  EXPECT_EQ(media_file_kind_name(MediaFileKind::Image), "image");
  EXPECT_FALSE(json::read_text<MediaFileKind>(R"("audio")").has_value());
  struct Case {
    MediaFileKind kind;
    std::uint64_t bytes;
    bool ok;
  };
  const Case cases[] = {
      {MediaFileKind::Sound, 5'242'880, true},  {MediaFileKind::Sound, 5'242'881, false},
      {MediaFileKind::Image, 10'485'760, true}, {MediaFileKind::Image, 10'485'761, false},
      {MediaFileKind::Video, 52'428'800, true}, {MediaFileKind::Video, 52'428'801, false},
      {MediaFileKind::Video, 0, false},         {MediaFileKind::Image, 1, true},
  };
  for (const auto& c : cases) EXPECT_EQ(media_file_size_ok(c.kind, c.bytes), c.ok) << c.bytes;
}

}  // namespace
}  // namespace qv
