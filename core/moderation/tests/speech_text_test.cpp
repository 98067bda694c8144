#include "qv/core/moderation/speech_text.hpp"

#include <gtest/gtest.h>

namespace qv::moderation {
namespace {

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(SpeechText, SpeakableText) {
  Content plain{"as typed", {}};
  EXPECT_EQ(speakable_text(plain), (SpeakableText{"as typed", 0, false}));

  Content mention{"ignored", {TextFragment{"hi "}, MentionFragment{"@@bob"}, TextFragment{"!"}}};
  EXPECT_EQ(speakable_text(mention), (SpeakableText{"hi bob!", 0, false}));

  Content mixed{"ignored",
                {EmoteFragment{}, TextFragment{"look"}, LinkFragment{"https://x.com"}, EmoteFragment{},
                 MentionFragment{"@@ "}, TextFragment{"end"}}};
  EXPECT_EQ(speakable_text(mixed), (SpeakableText{"look end", 2, true}));  // a blank mention adds nothing
}

TEST(SpeechText, StripSpeechCommand) {
  struct Case {
    std::string_view text;
    std::string_view command;
    std::optional<std::string> rest;
  };
  const Case cases[] = {
      {"  !TTS  hello", "!tts", "hello"},
      {"!tts", "!tts", ""},
      {"!ttshello", "!tts", std::nullopt},
      {"!tts hi", "", std::nullopt},
      {"!tts hi", "   ", std::nullopt},
      {"!t", "!tts", std::nullopt},
      {"!tts\xC2\xA0hi", " !tts ", "hi"},  // any white space ends the command
      {"hello !tts", "!tts", std::nullopt},
      {"\xC3\xA9x", "\xC3\xA9", std::nullopt},  // non-ASCII compared exactly, then needs white space
      {"\xC3\xA9 x", "\xC3\xA9", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(strip_speech_command(c.text, c.command), c.rest) << c.text;
}

TEST(SpeechText, ContainsLink) {
  struct Case {
    std::string_view text;
    bool link;
  };
  const Case cases[] = {
      {"mail me at ann@example.com", false},
      {"mail me at (ann@example.com).", false},
      {"see ann@example.com and shop.io", true},
      {"GO TO WWW.SOMEWHERE", true},
      {"ftp://x", true},
      {"example dot com", true},
      {"nothing here.", false},
      {"a:b@example.com", true},  // a colon in the local part: not an address, so the finder sees it
  };
  for (const Case& c : cases) EXPECT_EQ(contains_link(c.text), c.link) << c.text;
}

TEST(SpeechText, EmoteOrRepeatSpam) {
  struct Case {
    std::string_view text;
    std::uint64_t emotes;
    bool spam;
  };
  const Case cases[] = {
      {"hi", 6, true},
      {"lol", 3, true},
      {"lol", 2, true},  // (2 + 1 - 1) x 100 = 200 > 180
      {"hi there", 1, false},
      {"gg gg gg", 0, false},
      {"gg GG gg gg", 0, true},
      {"a b a b a b", 0, false},
      {"a b a b a b a", 0, true},
      {"yes yes yes yes no", 0, true},
      {"!!! ??? ok", 0, true},  // 2 of 3 units unreadable
      {"", 0, false},
      {"one two three", 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_emote_or_repeat_spam(c.text, c.emotes), c.spam) << c.text << " " << c.emotes;
}

TEST(SpeechText, CleanSpeechText) {
  struct Case {
    std::string_view text;
    std::uint64_t limit;
    std::string_view clean;
  };
  const Case cases[] = {
      {"call me at 5551234 ok", 100, "call me at number ok"},
      {"year 1234", 100, "year 1234"},
      {"hellooooooo", 100, "hellooo"},
      {"see example.com now", 100, "see now"},
      {"hi @bob and ann@x", 100, "hi and"},
      {"WWW.thing here", 100, "here"},
      {"a bb ccc", 4, "a bb"},
      {"abcdef", 3, ""},
      {"<b>bold</b> [x]", 100, "b bold /b x"},
      {"... --- !!! ok", 100, "ok"},
      {"ok toolongword short", 6, "ok"},  // stops at the first word that doesn't fit
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, "eee"},
  };
  for (const Case& c : cases) EXPECT_EQ(clean_speech_text(c.text, c.limit), c.clean) << c.text;
}

TEST(SpeechText, ClipSpeechText) {
  EXPECT_EQ(clip_speech_text(repeat("x", 600)), repeat("x", 500));
  const std::string words = repeat("word ", 200);
  EXPECT_EQ(clip_speech_text(words), words.substr(0, 499));
  EXPECT_EQ(clip_speech_text("  <hi>  there\t"), "hi there");
  EXPECT_EQ(clip_speech_text(" <> "), "");
}

}  // namespace
}  // namespace qv::moderation
