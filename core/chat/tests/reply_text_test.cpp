#include "qv/core/chat/reply_text.hpp"

#include <gtest/gtest.h>

#include "qv/core/chat/bot_defaults.hpp"

namespace qv::chat {
namespace {

TEST(SanitizeChatReply, Cases) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {" /me hi", "me hi"},
      {". . /ban x", "ban x"},
      {"./", ""},
      {"a\tb\x01"
       "c\u0085d",
       "a b c d"},
      {"  hello  ", "hello"},
      {"\u00a0/ \u3000.x", "x"},
      {"x/.y", "x/.y"},
      {std::string(600, 'a'), std::string(500, 'a')},
  };
  for (const Case& c : cases) EXPECT_EQ(sanitize_chat_reply(c.in), c.out) << c.in;
  std::string wide;
  for (int i = 0; i < 600; ++i) wide += "é";
  EXPECT_EQ(sanitize_chat_reply(wide).size(), 1000u);  // 500 characters of two bytes
}

TEST(ReplyText, TrailingSpaceAndUnits) {
  struct Case {
    std::string buffer;
    std::string out;
  };
  const Case cases[] = {{"", ""}, {"a\n", "a\n"}, {"a\u00a0", "a\u00a0"}, {"a", "a "}};
  for (Case c : cases) {
    ensure_trailing_space(c.buffer);
    EXPECT_EQ(c.buffer, c.out);
  }
  EXPECT_EQ(count_with_unit(0, "minute", "minutes"), "0 minutes");
  EXPECT_EQ(count_with_unit(1, "minute", "minutes"), "1 minute");
  EXPECT_EQ(count_with_unit(1500, "minute", "minutes"), "1500 minutes");
}

TEST(ReplyText, BoundedWholeNumber) {
  struct Case {
    std::optional<std::string_view> text;
    BoundedWholeNumber out;
  };
  const Case cases[] = {
      {std::nullopt, {7, true}},  {" 42 ", {42, true}},
      {"+7", {7, true}},          {"-1000000000", {-1000000000, true}},
      {"1000000001", {0, false}}, {"-1000000001", {0, false}},
      {"12a", {0, false}},        {"1.5", {0, false}},
      {"", {0, false}},           {"-", {0, false}},
      {"+", {0, false}},          {"99999999999999999999", {0, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_bounded_whole_number(c.text, 7), c.out) << c.text.value_or("<none>");
}

TEST(ReplyText, TimerMessage) {
  bot::Timer timer;
  timer.message = "/Follow on {platform}!";
  EXPECT_EQ(render_timer_message(timer, {{"platform", "Elsewhere"}}, Platform::YouTube), "Follow on YouTube!");
  timer.message = "broken {";
  EXPECT_EQ(render_timer_message(timer, {}, Platform::Twitch), "");
  const auto error = templates::parse_template("{x|nope}");
  ASSERT_FALSE(error.has_value());
  EXPECT_EQ(shoutout_template_message(error.error()),
            "shoutout.template: 'nope' isn't a known filter (use upper, lower, title, truncate:N or default:text)");
}

}  // namespace
}  // namespace qv::chat
