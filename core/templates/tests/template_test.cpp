#include "qv/core/templates/template.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qv::templates {
namespace {

using FK = TemplateFilter::Kind;
using EK = TemplateError::Kind;

TextSegment text(std::string t) { return TextSegment{std::move(t)}; }
Placeholder ph(std::string name, std::vector<TemplateFilter> filters = {}) {
  return Placeholder{std::move(name), std::move(filters)};
}

TEST(ParseTemplate, Segments) {
  struct Case {
    std::string_view source;
    std::vector<TemplateSegment> segments;
  };
  const Case cases[] = {
      {"", {}},
      {"{{user}}", {text("{user}")}},
      {"a } b }}", {text("a } b }")}},
      {"}}}", {text("}}")}},
      {"Hi {user}!", {text("Hi "), ph("user"), text("!")}},
      {"{ user }{b}", {ph("user"), ph("b")}},
      {"{count:deaths}", {ph("count:deaths")}},
      {"{x.y_Z9}", {ph("x.y_Z9")}},
      {"{t|upper|lower|title}", {ph("t", {{FK::Upper, 0, {}}, {FK::Lower, 0, {}}, {FK::Title, 0, {}}})}},
      {"{t|truncate: 5 }", {ph("t", {{FK::Truncate, 5, {}}})}},
      {"{t|truncate:+7}", {ph("t", {{FK::Truncate, 7, {}}})}},
      {"{t| truncate :18446744073709551615}", {ph("t", {{FK::Truncate, 18446744073709551615ULL, {}}})}},
      {R"({title|default:"Come hang out."})", {ph("title", {{FK::Default, 0, "Come hang out."}})}},
      {R"({t|default: "Come"})", {ph("t", {{FK::Default, 0, " \"Come"}})}},
      {R"({t|default:""a:{b""})", {ph("t", {{FK::Default, 0, "a:{b"}})}},
      {"{t|default:}", {ph("t", {{FK::Default, 0, ""}})}},
      {R"({t|default:""""})", {ph("t", {{FK::Default, 0, ""}})}},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_template(c.source);
    ASSERT_TRUE(parsed.has_value()) << c.source << ": " << parsed.error().message();
    EXPECT_EQ(parsed->segments, c.segments) << c.source;
  }
}

TEST(ParseTemplate, Errors) {
  struct Case {
    std::string source;
    TemplateError error;
    std::string_view message;
  };
  const Case cases[] = {
      {"Hi {user", {EK::Unclosed, 3, {}}, "a '{' at character 3 is never closed"},
      {"{", {EK::Unclosed, 0, {}}, "a '{' at character 0 is never closed"},
      {"é€{", {EK::Unclosed, 2, {}}, "a '{' at character 2 is never closed"},
      {"{}", {EK::BadName, 0, ""}, "'{}' isn't a valid variable name"},
      {"{  |upper}", {EK::BadName, 0, "  |upper"}, "'{  |upper}' isn't a valid variable name"},
      {"{first name}", {EK::BadName, 0, "first name"}, "'{first name}' isn't a valid variable name"},
      {"{a{b}", {EK::BadName, 0, "a{b"}, "'{a{b}' isn't a valid variable name"},
      {"{a-b}", {EK::BadName, 0, "a-b"}, "'{a-b}' isn't a valid variable name"},
      {"{count:}", {EK::BadName, 0, "count:"}, "'{count:}' isn't a valid variable name"},
      {"{Count:deaths}", {EK::BadName, 0, "Count:deaths"}, "'{Count:deaths}' isn't a valid variable name"},
      {"{a|Upper}",
       {EK::UnknownFilter, 0, "Upper"},
       "'Upper' isn't a known filter (use upper, lower, title, truncate:N or default:text)"},
      {"{a|truncate}", {EK::UnknownFilter, 0, "truncate"}, ""},
      {"{a|truncate:-1}", {EK::UnknownFilter, 0, "truncate:-1"}, ""},
      {"{a|truncate:+}", {EK::UnknownFilter, 0, "truncate:+"}, ""},
      {"{a|truncate:}", {EK::UnknownFilter, 0, "truncate:"}, ""},
      {"{a|truncate:1x}", {EK::UnknownFilter, 0, "truncate:1x"}, ""},
      {"{a|truncate:18446744073709551616}", {EK::UnknownFilter, 0, "truncate:18446744073709551616"}, ""},
      {"{a|upper:}", {EK::UnknownFilter, 0, "upper:"}, ""},
      {"{a|default}", {EK::UnknownFilter, 0, "default"}, ""},
      {"{a|}",
       {EK::UnknownFilter, 0, ""},
       "'' isn't a known filter (use upper, lower, title, truncate:N or default:text)"},
      {"{a|| upper}", {EK::UnknownFilter, 0, ""}, ""},
      // left to right: the first fault wins
      {"{a b} {", {EK::BadName, 0, "a b"}, ""},
      {"{ok} {x|nope} {", {EK::UnknownFilter, 0, "nope"}, ""},
      {std::string(2001, 'a'), {EK::TooLong, 2000, {}}, "the template is longer than 2000 characters"},
      {std::string(2001, '{'), {EK::TooLong, 2000, {}}, ""},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_template(c.source);
    ASSERT_FALSE(parsed.has_value()) << c.source;
    EXPECT_EQ(parsed.error(), c.error) << c.source;
    if (!c.message.empty()) {
      EXPECT_EQ(parsed.error().message(), c.message);
    }
  }
}

TEST(ParseTemplate, LimitCountsCharacters) {
  std::string exact;
  for (int i = 0; i < 2000; ++i) exact += "é";
  EXPECT_TRUE(parse_template(exact).has_value());
  EXPECT_FALSE(parse_template(exact + "a").has_value());
}

TEST(ApplyTemplateFilter, Effects) {
  struct Case {
    TemplateFilter filter;
    std::string_view value;
    std::string_view out;
  };
  const Case cases[] = {
      {{FK::Upper, 0, {}}, "straße", "STRASSE"},
      {{FK::Lower, 0, {}}, "ΟΔΟΣ", "οδος"},
      {{FK::Title, 0, {}}, "mcDONALD's pub", "McDONALD's Pub"},
      {{FK::Title, 0, {}}, "ßa\u00a0éb  c", "SSa\u00a0Éb  C"},
      {{FK::Truncate, 5, {}}, "Streamer", "Stre…"},
      {{FK::Truncate, 5, {}}, "Strea", "Strea"},
      {{FK::Truncate, 2, {}}, "ééé", "é…"},
      {{FK::Truncate, 0, {}}, "abc", "…"},
      {{FK::Truncate, 0, {}}, "", ""},
      {{FK::Default, 0, "Friend"}, " \t", "Friend"},
      {{FK::Default, 0, "Friend"}, "", "Friend"},
      {{FK::Default, 0, "Friend"}, " x ", " x "},
  };
  for (const Case& c : cases) EXPECT_EQ(apply_template_filter(c.filter, c.value), c.out) << c.value;
}

Template parsed(std::string_view source) {
  auto t = parse_template(source);
  EXPECT_TRUE(t.has_value()) << source;
  return t.value_or(Template{});
}

TEST(RenderTemplate, ValuesAndFilters) {
  const TemplateValues values{{"user", "ana"}, {"title", ""}, {"User", "X"}};
  struct Case {
    std::string_view source;
    std::string_view out;
  };
  const Case cases[] = {
      {"Welcome to the stream, {user}! Glad you're here.", "Welcome to the stream, ana! Glad you're here."},
      {"{User}/{user}", "X/ana"},
      {"{title|default:Live now}", "Live now"},
      {"{missing|default:Live now}", "Live now"},
      {"{missing|upper}", ""},
      {"{missing|default:Friend|upper}", "FRIEND"},
      {"{user|upper|truncate:2}", "A…"},
      {"{{user}} {user}", "{user} ana"},
  };
  for (const Case& c : cases) EXPECT_EQ(render_template(parsed(c.source), values), c.out) << c.source;
}

TEST(RenderTemplate, CutsAt4000Characters) {
  // 1500 + 2000 + 1500 characters: the output is the first 4000.
  const std::string head(1500, 'a');
  std::string value;
  for (int i = 0; i < 2000; ++i) value += "é";
  const Template t{{text(head), ph("v"), text(std::string(1500, 'b')), ph("v")}};
  const std::string out = render_template(t, {{"v", value}});
  EXPECT_EQ(out, head + value + std::string(500, 'b'));
}

TEST(RenderTemplateParts, HighlightsAndJoins) {
  constexpr std::array<std::string_view, 2> hl{"name", "count"};
  const Template t = parsed("{name} gifted {count} subs");
  EXPECT_EQ(render_template_parts(t, {{"name", "Ana"}, {"count", "5"}}, hl),
            (std::vector<TextPart>{{"Ana", true}, {" gifted ", false}, {"5", true}, {" subs", false}}));
  EXPECT_EQ(render_template_parts(t, {{"count", "5"}}, hl),
            (std::vector<TextPart>{{" gifted ", false}, {"5", true}, {" subs", false}}));
  // Without highlighted names everything joins into one run; an empty value doesn't split.
  EXPECT_EQ(render_template_parts(t, {{"name", "Ana"}}, {}), (std::vector<TextPart>{{"Ana gifted  subs", false}}));
  EXPECT_EQ(render_template_parts(parsed("{name}{count}"), {{"name", "A"}, {"count", "1"}}, hl),
            (std::vector<TextPart>{{"A1", true}}));
}

TEST(RenderTemplateParts, CutsAt4000Characters) {
  constexpr std::array<std::string_view, 1> hl{"v"};
  const Template t{{text(std::string(3998, 'a')), ph("v"), text("tail")}};
  EXPECT_EQ(render_template_parts(t, {{"v", "éé€"}}, hl),
            (std::vector<TextPart>{{std::string(3998, 'a'), false}, {"éé", true}}));
}

TEST(TemplateNames, InOrderWithRepeats) {
  EXPECT_EQ(template_names(parsed("{a} {count:x|upper} {{b}} {a}")), (std::vector<std::string>{"a", "count:x", "a"}));
}

}  // namespace
}  // namespace qv::templates
