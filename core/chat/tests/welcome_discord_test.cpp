#include <gtest/gtest.h>

#include "qv/core/chat/discord.hpp"
#include "qv/core/chat/welcome.hpp"

namespace qv::chat {
namespace {

TEST(Welcome, Check) {
  const std::string length_msg = "template: write a welcome of 1 to 300 characters.";
  struct Case {
    std::string tmpl;
    std::uint32_t days;
    std::string error;  // empty: passes
  };
  const Case cases[] = {
      {"  " + std::string(300, 'a') + "  ", 30, ""},
      {std::string(301, 'a'), 30, length_msg},
      {"   ", 30, length_msg},
      {"Hi {user", 30, "template: a '{' at character 3 is never closed."},
      {"Hi", 6, "returning_days: must be between 7 and 365 days."},
      {"Hi", 366, "returning_days: must be between 7 and 365 days."},
      {"Hi", 7, ""},
      {"Hi", 365, ""},
  };
  for (const Case& c : cases) {
    bot::WelcomeConfig config;
    config.template_ = c.tmpl;
    config.returning_days = c.days;
    const auto result = check_welcome_config(config);
    if (c.error.empty()) {
      EXPECT_TRUE(result.has_value()) << c.tmpl << ": " << result.error();
    } else {
      EXPECT_EQ(result, fail(c.error)) << c.tmpl;
    }
  }
}

TEST(Welcome, Message) {
  bot::WelcomeConfig config;
  config.template_ = "Welcome {user}! ({platform})";
  EXPECT_EQ(welcome_message(config, "Ana", "Kick"), "Welcome Ana! (Kick)");
  config.template_ = "Welcome {name}! ({platform})";
  EXPECT_EQ(welcome_message(config, "Ana", "Kick"), "Welcome Ana! (Kick)");
  config.template_ = "Welcome {name";
  EXPECT_EQ(welcome_message(config, "Ana", "Kick"), "");
}

TEST(DiscordWebhook, Check) {
  const std::string id = "123456789012345678";
  const std::string token = "abcDEF_ghi-jkl012345678";
  const std::string good = "https://discord.com/api/webhooks/" + id + "/" + token;
  struct Case {
    std::string pasted;
    std::string stored;  // empty: refused
  };
  const Case cases[] = {
      {good, good},
      {"  " + good + "/// ", good},
      {"https://DISCORD.com/api/webhooks/" + id + "/" + token, good},
      {"https://discordapp.com/api/v10/webhooks/" + id + "/" + token,
       "https://discordapp.com/api/v10/webhooks/" + id + "/" + token},
      {"http://discord.com/api/webhooks/" + id + "/" + token, ""},
      {"HTTPS://discord.com/api/webhooks/" + id + "/" + token, ""},
      {"https://discord.com:443/api/webhooks/" + id + "/" + token, ""},
      {"https://ptb.discord.com/api/webhooks/" + id + "/" + token, ""},
      {good + "?wait=true", ""},
      {"https://discord.com/api/webhooks/" + std::string(14, '1') + "/" + token, ""},
      {"https://discord.com/api/webhooks/" + std::string(26, '1') + "/" + token, ""},
      {"https://discord.com/api/webhooks/" + id + "/" + std::string(19, 't'), ""},
      {"https://discord.com/api/webhooks/" + id + "/" + token + ".x", ""},
      {"https://discord.com/api/v/webhooks/" + id + "/" + token, ""},
      {"https://discord.com/api/vx/webhooks/" + id + "/" + token, ""},
      {"https://discord.com/API/webhooks/" + id + "/" + token, ""},
      {"https://discord.com", ""},
      {"https:///api", ""},
      {"https://discord.com/api/webhooks/" + id + "/" + std::string(301, 't'), ""},
  };
  const std::string message =
      "webhook_url: paste the webhook URL from Discord (Server Settings, Integrations, Webhooks, Copy Webhook URL). "
      "It starts with https://discord.com/api/webhooks/.";
  for (const Case& c : cases) {
    const auto result = check_discord_webhook_url(c.pasted);
    if (c.stored.empty()) {
      EXPECT_EQ(result, fail(message)) << c.pasted;
    } else {
      EXPECT_EQ(result, c.stored) << c.pasted;
    }
  }
}

TEST(DiscordWebhook, Hint) {
  EXPECT_EQ(describe_discord_webhook("https://discord.com/api/webhooks/123456789016789/secrettokenvalue/"),
            "discord.com webhook \u20266789");
  EXPECT_EQ(describe_discord_webhook("https://discordapp.com/api/webhooks/12/tok"), "discordapp.com webhook \u202612");
  EXPECT_EQ(describe_discord_webhook("nothing"), "discord.com webhook \u2026");
}

TEST(DiscordTemplate, CheckAndRender) {
  const std::string length_msg = "template: write a message of 1 to 1,500 characters.";
  EXPECT_TRUE(check_discord_template(std::string(1500, 'a')).has_value());
  EXPECT_EQ(check_discord_template(std::string(1501, 'a')), fail(length_msg));
  EXPECT_EQ(check_discord_template("  \t"), fail(length_msg));
  EXPECT_EQ(check_discord_template("Live {now"), fail(std::string("template: a '{' at character 5 is never closed.")));

  const std::string announcement = R"({name} is live on {platform}! {title|default:"Come hang out."} {url})";
  EXPECT_EQ(render_discord_message(announcement, {{"name", "Ana"}, {"platform", "Twitch"}, {"url", "u"}}),
            "Ana is live on Twitch! Come hang out. u");
  EXPECT_EQ(render_discord_message("{v}", {{"v", std::string(2500, 'x')}}), std::string(2000, 'x'));
  EXPECT_EQ(render_discord_message(" {v} ", {{"v", "  "}}), "");
  EXPECT_EQ(render_discord_message("{", {}), "");
}

}  // namespace
}  // namespace qv::chat
