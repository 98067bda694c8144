// API key creation rules, and the silencing of alerts whose chat message was deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/core/bot/api_key.hpp"
#include "qv/core/bot/deleted_message_speech.hpp"

namespace qv::bot {
namespace {

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(ApiKeyName, RulesAndTheirMessages) {
  const std::string kEmpty = "API key name cannot be empty.";
  const std::string kLong = "API key name must be 60 characters or fewer.";
  const std::string kControl = "API key name cannot contain control characters.";
  struct Case {
    std::string name;
    std::string stored;  // empty: refused with `error`
    std::string error;
  };
  const std::vector<Case> cases = {
      {"Stream Deck", "Stream Deck", ""},
      {"", "", kEmpty},
      {"   ", "", kEmpty},
      {"\xC2\xA0\xE3\x80\x80", "", kEmpty},  // NBSP and ideographic space only
      {repeat("a", 60), repeat("a", 60), ""},
      {repeat("a", 61), "", kLong},
      {"  " + repeat("a", 60) + "  ", repeat("a", 60), ""},  // length counts after trimming
      {repeat("\xF0\x9F\x98\x80", 60), repeat("\xF0\x9F\x98\x80", 60), ""},  // 240 bytes, 60 characters
      {repeat("\xF0\x9F\x98\x80", 61), "", kLong},
      {"deck\tone", "", kControl},
      {"deck\none", "", kControl},
      {"deck\x7Fone", "", kControl},
      {"deck\xC2\x85one", "", kControl},  // U+0085 is white space but sits inside
      {"deck\xC2\x9Fone", "", kControl},
      {"\tdeck\t", "deck", ""},
      {repeat("\x01", 61), "", kLong},  // length is checked before control characters
  };
  for (const Case& c : cases) {
    const auto got = check_api_key_name(c.name);
    if (c.stored.empty()) {
      ASSERT_FALSE(got.has_value()) << c.name;
      EXPECT_EQ(got.error(), c.error) << c.name;
    } else {
      ASSERT_TRUE(got.has_value()) << c.name << ": " << got.error();
      EXPECT_EQ(*got, c.stored);
    }
  }
}

TEST(ApiKeyScopes, SortedInDeclarationOrderWithoutRepeats) {
  using S = ApiKeyScope;
  struct Case {
    std::vector<S> in;
    std::vector<S> out;
  };
  const std::vector<Case> cases = {
      {{S::GoLive, S::Chat, S::Chat}, {S::Chat, S::GoLive}},
      {{S::Settings}, {S::Settings}},
      {{S::Settings, S::GoLive, S::StudioControl, S::Alerts, S::Chat, S::ReadOnly, S::Settings, S::ReadOnly},
       {S::ReadOnly, S::Chat, S::Alerts, S::StudioControl, S::GoLive, S::Settings}},
  };
  for (const Case& c : cases) {
    const auto got = normalize_api_key_scopes(c.in);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.out);
  }
  const auto empty = normalize_api_key_scopes({});
  ASSERT_FALSE(empty.has_value());
  EXPECT_EQ(empty.error(), "Pick at least one scope for the API key.");
}

TEST(ApiKeyPrefix, FirstFifteenCharactersThenDots) {
  struct Case {
    std::string key;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"qvk_0123456789abcdef0123", "qvk_0123456789a..."},
      {"qvk_0123456789a", "qvk_0123456789a..."},
      {"short", "short..."},
      {"", "..."},
      {repeat("\xC3\xA9", 16), repeat("\xC3\xA9", 15) + "..."},  // never splits a character
  };
  for (const Case& c : cases) EXPECT_EQ(api_key_prefix(c.key), c.shown) << c.key;
}

alerts::RenderedAlert alert(std::string event_id, std::optional<std::string> text,
                            std::optional<std::string> audio) {
  alerts::RenderedAlert a;
  a.alert_id = "a-" + event_id;
  a.event_id = std::move(event_id);
  a.title = "Paid message";
  a.tts_text = std::move(text);
  a.tts_audio = std::move(audio);
  return a;
}

TEST(DeletedMessageSpeech, SilencesMatchingWaitingAlertsAndCountsThoseThatSpoke) {
  struct Case {
    std::string what;
    std::vector<alerts::RenderedAlert> waiting;
    std::string message_id;
    std::size_t silenced;
  };
  const std::vector<Case> cases = {
      {"two alerts of the event", {alert("m1", "hi", "data:a"), alert("m2", "other", {}), alert("m1", "hi", {})},
       "m1", 2},
      {"audio only still counts", {alert("m1", {}, "data:a")}, "m1", 1},
      {"no speech to remove", {alert("m1", {}, {})}, "m1", 0},
      {"empty queue", {}, "m1", 0},
      {"unknown id", {alert("m1", "hi", {})}, "m9", 0},
      {"exact bytes only", {alert("M1", "hi", {}), alert("m1 ", "hi", {})}, "m1", 0},
  };
  for (const Case& c : cases) {
    std::vector<alerts::RenderedAlert> waiting = c.waiting;
    EXPECT_EQ(clear_deleted_message(waiting, c.message_id), c.silenced) << c.what;
    ASSERT_EQ(waiting.size(), c.waiting.size()) << c.what;  // the alerts stay queued
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      alerts::RenderedAlert expected = c.waiting[i];
      if (expected.event_id == c.message_id) {
        expected.tts_text.reset();
        expected.tts_audio.reset();
      }
      EXPECT_EQ(waiting[i], expected) << c.what << " #" << i;
    }
  }
}

}  // namespace
}  // namespace qv::bot
