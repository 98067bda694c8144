#include "qv/core/moderation/speech_policy.hpp"

#include <gtest/gtest.h>

namespace qv::moderation {
namespace {

using bot::ChatTtsMode;

Actor viewer(std::string name, RoleFlags r = 0) {
  Actor a;
  a.display_name = std::move(name);
  a.roles = r;
  return a;
}

Event event_of(EventKind kind) {
  Event e;
  e.kind = std::move(kind);
  return e;
}

Event tip(std::int64_t minor, std::string currency, std::optional<std::string> message = "thanks for the stream") {
  kinds::Tip t;
  t.actor = viewer("Ann");
  t.money = {minor, std::move(currency)};
  t.message = std::move(message);
  return event_of(t);
}

bot::TtsPolicy alert_policy() {
  bot::TtsPolicy p;
  p.enabled = true;
  p.read_names = false;
  return p;
}

bot::FilterConfig no_filter() {
  bot::FilterConfig f;
  f.words.enabled = false;
  f.links.enabled = false;
  f.caps.enabled = false;
  f.solicitation.enabled = false;
  f.exempt_roles = 0;
  f.max_length = 0;
  return f;
}

TEST(SpeechPolicy, AlertMinimumsAndKinds) {
  struct Case {
    std::string_view name;
    std::vector<Money> minimums;
    Event event;
    SpeechVerdict verdict;
  };
  const SpeechVerdict read = SpeechVerdict::speak("thanks for the stream");
  const SpeechVerdict below = SpeechVerdict::skip("below the minimum amount");
  kinds::PlatformGift gift;
  gift.value = {PlatformUnit::bits(), 200};
  gift.message = Content{"cheer up", {}};
  kinds::PlatformGift small_gift = gift;
  small_gift.value.amount = 199;
  kinds::RewardRedemption redeem;
  redeem.input = "  ";
  const Case cases[] = {
      {"currency in other case", {{300, "usd"}}, tip(500, "USD"), read},
      {"minimum above", {{600, "USD"}}, tip(500, "USD"), below},
      {"no entry for the currency", {{100, "EUR"}}, tip(500, "USD"), below},
      {"empty list", {}, tip(500, "USD"), below},
      {"any entry may pass", {{1000, "USD"}, {200, "USD"}}, tip(500, "USD"), read},
      {"gift at the minimum", {}, event_of(gift), SpeechVerdict::speak("cheer up")},
      {"gift below", {}, event_of(small_gift), below},
      {"follow", {}, event_of(kinds::Follow{}), SpeechVerdict::skip("this event type isn't read aloud")},
      {"redemption without text", {}, event_of(redeem), SpeechVerdict::skip("no message")},
      {"tip without message", {{1, "USD"}}, tip(500, "USD", std::nullopt), SpeechVerdict::skip("no message")},
      {"nothing readable",
       {{1, "USD"}},
       tip(500, "USD", "https://x.com @bob"),
       SpeechVerdict::skip("nothing readable left")},
  };
  for (const Case& c : cases) {
    bot::TtsPolicy p = alert_policy();
    p.min_amounts = c.minimums;
    EXPECT_EQ(judge_alert_speech(p, no_filter(), c.event), c.verdict) << c.name;
  }
  bot::TtsPolicy off = alert_policy();
  off.enabled = false;
  EXPECT_EQ(judge_alert_speech(off, no_filter(), tip(500, "USD")), SpeechVerdict::skip("TTS is off"));
}

TEST(SpeechPolicy, AlertFilterHoldsAndNames) {
  bot::TtsPolicy p = alert_policy();
  p.min_amounts = {{1, "USD"}};
  bot::FilterConfig f = no_filter();
  f.words.enabled = true;
  f.words.list = {"stream"};
  f.words.action = bot::FilterAction::Delete;
  // Caught by the filter: held for approval even though approval is off.
  EXPECT_EQ(judge_alert_speech(p, f, tip(500, "USD")), SpeechVerdict::hold("thanks for the stream"));

  p.read_names = true;
  EXPECT_EQ(judge_alert_speech(p, no_filter(), tip(500, "USD")),
            SpeechVerdict::speak("Ann says: thanks for the stream"));
  p.hold_for_approval = true;
  EXPECT_EQ(judge_alert_speech(p, no_filter(), tip(500, "USD")),
            SpeechVerdict::hold("Ann says: thanks for the stream"));

  Event anonymous = tip(500, "USD");
  std::get<kinds::Tip>(anonymous.kind).actor.anonymous = true;
  p.hold_for_approval = false;
  EXPECT_EQ(judge_alert_speech(p, no_filter(), anonymous), SpeechVerdict::speak("thanks for the stream"));
  Event unreadable_name = tip(500, "USD");
  std::get<kinds::Tip>(unreadable_name.kind).actor.display_name = "@@@";
  EXPECT_EQ(judge_alert_speech(p, no_filter(), unreadable_name), SpeechVerdict::speak("thanks for the stream"));
}

bot::TtsPolicy chat_policy(ChatTtsMode mode) {
  bot::TtsPolicy p;
  p.enabled = true;
  p.read_names = false;
  p.chat.enabled = true;
  p.chat.mode = mode;
  return p;
}

Event chat(std::string text, Actor actor = viewer("Ann"), std::vector<Fragment> fragments = {}) {
  kinds::ChatMessage m;
  m.actor = std::move(actor);
  m.content = {std::move(text), std::move(fragments)};
  return event_of(m);
}

TEST(SpeechPolicy, ChatDecision) {
  struct Case {
    std::string_view name;
    bot::TtsPolicy policy;
    Event event;
    ChatTtsDecision decision;
  };
  bot::TtsPolicy names = chat_policy(ChatTtsMode::Everyone);
  names.read_names = true;
  bot::TtsPolicy command = chat_policy(ChatTtsMode::Command);
  command.chat.command = "!TTS";
  bot::TtsPolicy approval = chat_policy(ChatTtsMode::Everyone);
  approval.hold_for_approval = true;
  bot::TtsPolicy no_spam_check = chat_policy(ChatTtsMode::Everyone);
  no_spam_check.chat.skip_emote_spam = false;
  bot::TtsPolicy chat_off = chat_policy(ChatTtsMode::Everyone);
  chat_off.chat.enabled = false;
  Event replay = chat("hello");
  replay.origin = EventOrigin::Replay;
  Event shared = chat("hello");
  shared.channel = EventChannel{};
  Event anonymous_link_name = chat("hello", viewer("visit evil.com"));
  std::get<kinds::ChatMessage>(anonymous_link_name.kind).actor.anonymous = true;
  const ChatTtsDecision hello = ChatTtsDecision::speak("hello there");

  const Case cases[] = {
      {"plain viewer", chat_policy(ChatTtsMode::Everyone), chat("hello there"), hello},
      {"name read", names, chat("hello there"), ChatTtsDecision::speak("Ann says: hello there")},
      {"held", approval, chat("hello there"), ChatTtsDecision::hold("hello there")},
      {"chat off", chat_off, chat("hello"), ChatTtsDecision::skip("chat TTS is off")},
      {"replay", chat_policy(ChatTtsMode::Everyone), replay, ChatTtsDecision::skip("only live chat is read aloud")},
      {"shared chat", chat_policy(ChatTtsMode::Everyone), shared,
       ChatTtsDecision::skip("shared chat messages aren't read aloud")},
      {"a follow", chat_policy(ChatTtsMode::Everyone), event_of(kinds::Follow{}),
       ChatTtsDecision::skip("not a chat message")},
      {"bot even in command mode", command, chat("!tts hi", viewer("b", roles::BOT)),
       ChatTtsDecision::skip("bot messages aren't read aloud")},
      {"subs_mods: vip passes", chat_policy(ChatTtsMode::SubsMods), chat("hello there", viewer("v", roles::VIP)),
       hello},
      {"subs_mods: staff doesn't", chat_policy(ChatTtsMode::SubsMods),
       chat("hello", viewer("s", roles::STAFF | roles::VERIFIED)),
       ChatTtsDecision::skip("chat TTS is limited to subscribers and moderators")},
      {"command", command, chat("!tts hi"), ChatTtsDecision::speak("hi")},
      {"command glued", command, chat("!ttshi"), ChatTtsDecision::skip("missing TTS command")},
      {"command alone", command, chat("!tts"), ChatTtsDecision::skip("nothing readable left")},
      {"other bot command", chat_policy(ChatTtsMode::Everyone), chat("  !uptime"),
       ChatTtsDecision::skip("bot commands aren't read aloud")},
      {"link fragment", chat_policy(ChatTtsMode::Everyone),
       chat("see", viewer("a"), {TextFragment{"see"}, LinkFragment{"https://x.io"}}),
       ChatTtsDecision::skip("links aren't read aloud")},
      {"link text", chat_policy(ChatTtsMode::Everyone), chat("go to example.com"),
       ChatTtsDecision::skip("links aren't read aloud")},
      {"link in a name not read", chat_policy(ChatTtsMode::Everyone), chat("hello there", viewer("visit evil.com")),
       hello},
      {"link in a read name", names, chat("hello there", viewer("visit evil.com")),
       ChatTtsDecision::skip("links aren't read aloud")},
      {"anonymous: name not read", names, anonymous_link_name, ChatTtsDecision::speak("hello")},
      {"emotes only", chat_policy(ChatTtsMode::Everyone),
       chat("x", viewer("a"), {EmoteFragment{}, EmoteFragment{}, EmoteFragment{}}),
       ChatTtsDecision::skip("emote or repeat spam")},
      {"emotes only, no spam check", no_spam_check,
       chat("x", viewer("a"), {EmoteFragment{}, EmoteFragment{}, EmoteFragment{}}),
       ChatTtsDecision::skip("nothing readable left")},
      {"mention by login", chat_policy(ChatTtsMode::Everyone),
       chat("x", viewer("a"), {TextFragment{"hi"}, MentionFragment{"@bob"}}), ChatTtsDecision::speak("hi bob")},
  };
  for (const Case& c : cases) EXPECT_EQ(chat_tts_decision(c.policy, bot::WordRule{}, c.event), c.decision) << c.name;
}

TEST(SpeechPolicy, ChatBlockedWords) {
  bot::WordRule words;
  words.list = {"darn"};
  bot::TtsPolicy names = chat_policy(ChatTtsMode::Everyone);
  names.read_names = true;
  const ChatTtsDecision blocked = ChatTtsDecision::skip("blocked word");
  EXPECT_EQ(chat_tts_decision(names, words, chat("oh d4rn it")), blocked);
  // An anonymous name is never read, yet still checked.
  Event anonymous = chat("hello", viewer("darn"));
  std::get<kinds::ChatMessage>(anonymous.kind).actor.anonymous = true;
  EXPECT_EQ(chat_tts_decision(names, words, anonymous), blocked);
}

TEST(SpeechPolicy, WordRuleBlocks) {
  struct Case {
    bool lookalikes;
    std::string_view text;
    bool blocked;
  };
  const Case cases[] = {
      {true, "da.r-n", true},  // punctuation inside a word is squeezed out
      {false, "da.r-n", false}, {false, "DARN!", true}, {true, "d4rn", true}, {true, "darning", false},
  };
  for (const Case& c : cases) {
    bot::WordRule rule;
    rule.list = {"darn"};
    rule.lookalikes = c.lookalikes;
    EXPECT_EQ(word_rule_blocks(rule, c.text), c.blocked) << c.text;
  }
  bot::WordRule off;
  off.list = {"darn"};
  off.enabled = false;
  EXPECT_FALSE(word_rule_blocks(off, "darn"));
}

TEST(SpeechPolicy, ChatSpeechSettingsCheck) {
  struct Case {
    void (*change)(bot::ChatTtsConfig&);
    std::optional<std::string> problem;
  };
  const std::string command = "chat.command: start with ! followed by 1 to 19 letters, numbers, - or _.";
  const Case cases[] = {
      {[](bot::ChatTtsConfig&) {}, std::nullopt},
      {[](bot::ChatTtsConfig& c) { c.command = "  !a  "; }, std::nullopt},
      {[](bot::ChatTtsConfig& c) { c.command = "!"; }, command},
      {[](bot::ChatTtsConfig& c) { c.command = "tts"; }, command},
      {[](bot::ChatTtsConfig& c) { c.command = "!t t"; }, command},
      {[](bot::ChatTtsConfig& c) { c.command = "!" + std::string(19, 'a'); }, std::nullopt},
      {[](bot::ChatTtsConfig& c) { c.command = "!" + std::string(20, 'a'); }, command},
      {[](bot::ChatTtsConfig& c) { c.command = "!t\xC3\xA9"; }, command},
      {[](bot::ChatTtsConfig& c) { c.cooldown_s = 301; },
       "chat.cooldown_s: per-person cooldown must be 0 to 300 seconds."},
      {[](bot::ChatTtsConfig& c) { c.global_cooldown_s = 61; },
       "chat.global_cooldown_s: gap between messages must be 0 to 60 seconds."},
      {[](bot::ChatTtsConfig& c) { c.queue_limit = 0; },
       "chat.queue_limit: queue cap must be between 1 and 20 messages."},
      {[](bot::ChatTtsConfig& c) { c.queue_limit = 21; },
       "chat.queue_limit: queue cap must be between 1 and 20 messages."},
      {[](bot::ChatTtsConfig& c) { c.max_chars = 9; }, "chat.max_chars: chat TTS can read 10 to 300 characters."},
      {[](bot::ChatTtsConfig& c) { c.max_chars = 301; }, "chat.max_chars: chat TTS can read 10 to 300 characters."},
      {[](bot::ChatTtsConfig& c) {
         c.command = "";
         c.max_chars = 0;
       },
       command},  // the first problem only
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    bot::ChatTtsConfig config;
    cases[i].change(config);
    EXPECT_EQ(check_chat_speech_settings(config), cases[i].problem) << i;
  }
}

}  // namespace
}  // namespace qv::moderation
