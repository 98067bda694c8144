// Alert text tokens: the values each event offers, old token forms, rendering with
// filters, and the token scanner with the known-token test.
#include "qv/core/alerts/alert_tokens.hpp"

#include <gtest/gtest.h>

#include "sample_events.hpp"

namespace qv::alerts {
namespace {

using namespace testing;

TEST(AlertTokens, EachEventOffersItsTokens) {
  struct Case {
    const char* what;
    Event event;
    TokenMap expected;
  };
  const Case cases[] = {
      {"follow, login as user", follow(), {{"name", "Ann"}, {"user", "ann"}, {"platform", "Twitch"}}},
      {"raid of one viewer",
       raid(1),
       {{"name", "Cap"},
        {"user", "cap"},
        {"platform", "Twitch"},
        {"viewers", "1"},
        {"viewers_text", "1 viewer"},
        {"amount", "1"}}},
      {"raid of none is plural",
       raid(0),
       {{"name", "Cap"},
        {"user", "cap"},
        {"platform", "Twitch"},
        {"viewers", "0"},
        {"viewers_text", "0 viewers"},
        {"amount", "0"}}},
      {"gifted subscription with a message",
       sub(Tier3{}, 14, "hey", true),
       {{"name", "Ann"},
        {"user", "ann"},
        {"platform", "Twitch"},
        {"months", "14"},
        {"months_text", "14 months"},
        {"tier", "Tier 3"},
        {"message", "hey"},
        {"gifter", "Gus"}}},
      {"membership level, no message",
       sub(TierLevel{"l1", "Member"}, 1, std::nullopt, false, Platform::YouTube),
       {{"name", "Ann"},
        {"user", "ann"},
        {"platform", "YouTube"},
        {"months", "1"},
        {"months_text", "1 month"},
        {"tier", "Member"}}},
      {"gift batch",
       gift_batch(1, TierPrime{}),
       {{"name", "Gus"},
        {"user", "gus"},
        {"platform", "Twitch"},
        {"count", "1"},
        {"count_text", "1 sub"},
        {"amount", "1"},
        {"tier", "Prime"}}},
      {"1000 bits",
       cheer(PlatformUnit::bits(), 1000, "gg"),
       {{"name", "Bea"},
        {"user", "bea"},
        {"platform", "Twitch"},
        {"amount", "1000"},
        {"value", "1,000 bits"},
        {"unit", "bits"},
        {"message", "gg"}}},
      {"one KICK",
       cheer(PlatformUnit::kicks(), 1, std::nullopt, Platform::Kick),
       {{"name", "Bea"},
        {"user", "bea"},
        {"platform", "Kick"},
        {"amount", "1"},
        {"value", "1 KICK"},
        {"unit", "KICK"}}},
      {"another unit keeps its name",
       cheer(PlatformUnit::named("roses"), 1),
       {{"name", "Bea"},
        {"user", "bea"},
        {"platform", "Twitch"},
        {"amount", "1"},
        {"value", "1 roses"},
        {"unit", "roses"}}},
      {"tip without login uses the display name",
       tip(123456, "USD", PaymentStatus::Captured, "thanks"),
       {{"name", "Tia"},
        {"user", "Tia"},
        {"platform", "Tips"},
        {"amount", "$1,234.56"},
        {"currency", "USD"},
        {"message", "thanks"}}},
      {"redemption input is the message",
       redeem("Hydrate!", 500, "now"),
       {{"name", "Rex"},
        {"user", "rex"},
        {"platform", "Twitch"},
        {"reward", "Hydrate!"},
        {"cost", "500"},
        {"message", "now"}}},
      {"viewer count has only the platform", event_of(kinds::ViewerCount{5}), {{"platform", "Twitch"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(event_tokens(c.event), c.expected) << c.what;
}

TEST(AlertTokens, RendersWithLegacyFormsAndFilters) {
  const TokenMap sub_tokens = event_tokens(sub(Tier1{}, 1));
  const TokenMap cheer_tokens = event_tokens(cheer(PlatformUnit::bits(), 5, "good game  wp"));
  struct Case {
    std::string tmpl;
    const TokenMap& tokens;
    std::string expected;
  };
  const Case cases[] = {
      {"{name} subscribed for {months} months", sub_tokens, "Ann subscribed for 1 month"},
      {"{name} subscribed for {months_text}", sub_tokens, "Ann subscribed for 1 month"},
      {"{message}", sub_tokens, ""},
      {"{message|default:friend}", sub_tokens, "friend"},
      {"{message|title}", cheer_tokens, "Good Game  Wp"},
      {"{message|truncate:5}", cheer_tokens, "good\u2026"},
      {"{message|truncate:0}", cheer_tokens, "\u2026"},
      {"{message|upper}", cheer_tokens, "GOOD GAME  WP"},
      {"{{name}}", sub_tokens, "{name}"},
      // a template that doesn't parse shows as given, legacy forms untouched
      {"{months} months {oops", sub_tokens, "{months} months {oops"},
  };
  for (const Case& c : cases) EXPECT_EQ(render_alert_template(c.tmpl, c.tokens), c.expected) << c.tmpl;

  EXPECT_EQ(render_alert_template_parts("{name} x {name|upper}", sub_tokens),
            (std::vector<TextPart>{{"Ann", true}, {" x ", false}, {"ANN", true}}));
  EXPECT_EQ(render_alert_template_parts("{bad", sub_tokens), (std::vector<TextPart>{{"{bad", false}}));
}

TEST(AlertTokens, LegacyRewriteReplacesEveryOccurrence) {
  EXPECT_EQ(upgrade_legacy_tokens("{count} subs, {count} subs, {viewers} viewers"),
            "{count_text}, {count_text}, {viewers_text}");
  EXPECT_EQ(upgrade_legacy_tokens("{months}  months"), "{months}  months");
}

TEST(AlertTokens, ScannerAndKnownTokens) {
  EXPECT_EQ(template_tokens("{{name}} {Name} {a b} {x|upper} {} {c:d_1} {open"),
            (std::vector<std::string>{"Name", "x", "c:d_1"}));
  EXPECT_TRUE(is_known_token("name", {}));
  EXPECT_FALSE(is_known_token("Name", {}));
  EXPECT_TRUE(is_known_token("greeting", FieldKeys{"greeting"}));

  const auto e = check_text_tokens("Big", "{{name}} {Name} {x|upper}", {});
  ASSERT_TRUE(e);
  EXPECT_EQ(e->message(), "variation 'Big': unknown token '{Name}'");
  EXPECT_FALSE(check_text_tokens("Big", "{name} {greeting|upper}", FieldKeys{"greeting"}));
}

TEST(AlertTokens, CheerAmountTexts) {
  struct Case {
    PlatformValue value;
    std::string expected;
  };
  const Case cases[] = {
      {{PlatformUnit::bits(), 1}, "1 bit"},
      {{PlatformUnit::bits(), 2}, "2 bits"},
      {{PlatformUnit::jewels(), 12345}, "12,345 jewels"},
      {{PlatformUnit::kicks(), 1200}, "1,200 KICKs"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_cheer_amount(c.value), c.expected);
}

}  // namespace
}  // namespace qv::alerts
