// The custom alert HTML check: the scan, refused elements and attributes, safe links,
// tokens in text and attributes, and CSS in style attributes and elements.
#include "qv/core/alerts/alert_html_check.hpp"

#include <gtest/gtest.h>

namespace qv::alerts {
namespace {

TEST(AlertHtmlCheck, ScansMarkup) {
  const std::string v = "variation 'V': custom HTML ";
  const std::string link = "\" can only be a #anchor, a data:image/ picture or an allowed picture host";
  struct Case {
    std::string html;
    std::string expected;  // empty: passes
  };
  const Case cases[] = {
      {"", ""},
      {"<div class=\"a\">Hi {name}!</div>", ""},
      // comments and other markup
      {"<!---->", ""},
      {"<!-->", v + "has a comment that never closes"},
      {"<!DOCTYPE html><p>x</p>", ""},
      {"<?xml", v + "has markup that never closes"},
      {"{na<!-- split -->me}", ""},
      {"{Na<!-- split -->me}", "variation 'V': unknown token '{Name}'"},
      // what counts as a tag
      {"1 < 2 and 3 <4 and <", ""},
      {"<SCRIPT>x</script>", v + "can't use <script>: custom alerts are HTML and CSS only"},
      {"</script>", v + "can't use <script>: custom alerts are HTML and CSS only"},
      {"<scripts>ok</scripts>", ""},
      {"<svg><foreignObject>", v + "can't use <foreignobject>: custom alerts are HTML and CSS only"},
      {"<di{name}v>", v + "can't put a {token} in a tag name"},
      {"<div", v + "has a tag that never closes"},
      {"<div class='x'", v + "has a tag that never closes"},
      {"<div class='x>y</div>", v + "has an attribute that never closes"},
      {"<div {a}=1>", v + "can't put a {token} where an attribute name goes"},
      {"<img/src=#top/>", ""},
      {"<div hidden class = \"a\" / >", ""},
      // attribute classes
      {"<img onclick=\"x\">", v + "can't use the \"onclick\" attribute"},
      {"<img once>", v + "can't use the \"once\" attribute"},
      {"<a PING=x>", v + "can't use the \"ping\" attribute"},
      {"<div o>", ""},
      {"</div onclick=\"x\">", ""},
      {"</div title='x>", v + "has an attribute that never closes"},
      {"<img src=\"\">", v + "\"src" + link},
      {"<img src>", v + "\"src" + link},
      {"<a href=\"#top\">", ""},
      {"<img src=\"data:image/png;base64,AA\">", ""},
      {"<img src=\"data:image/svg+xml;base64,AA\">", v + "\"src" + link},
      {"<img src=\"data:image/jpg;base64,AA\">", v + "\"src" + link},
      {"<img src=\"HTTPS://CDN.DISCORDAPP.COM/x.png\">", ""},
      {"<img src=\"https://cdn.discordapp.com:443/x.png\">", v + "\"src" + link},
      {"<img src=\"https://evil.cdn.discordapp.com/x.png\">", v + "\"src" + link},
      {"<img src=\"https://user@cdn.discordapp.com/x.png\">", v + "\"src" + link},
      {"<img src=\"https://cdn.discordapp.com/a\\b.png\">", v + "\"src" + link},
      {"<img src=\"https://cdn.discordapp.com/x.png?a=1&b=2\">", ""},
      {"<img src=\"#a&b\">", ""},
      {"<img src=\"data:image/png;a&b\">", v + "\"src" + link},
      {"<img src=\" #top \">", ""},
      {"<img src=\"#a b\">", v + "\"src" + link},
      {"<img src=\"{name}\">", v + "can't put a {token} in \"src\""},
      {"<img alt=\"{name}\">", ""},
      {"<img alt=\"{nope}\">", "variation 'V': unknown token '{nope}'"},
      {"<div data-x=\"{nope}\">", "variation 'V': unknown token '{nope}'"},
      {"<div data-=\"{name}\">", ""},
      {"<div datax=\"{name}\">",
       v + "can only put a {token} in text or in alt, title, aria-label and data-* (not \"datax\")"},
      {"<div class=\"{name}\">",
       v + "can only put a {token} in text or in alt, title, aria-label and data-* (not \"class\")"},
      // CSS
      {"<div style=\"color: red\">", ""},
      {"<div style=\"color: {name}\">", v + "can't put a {token} in a style attribute"},
      {"<div style=\"background: url(x.png)\">",
       "variation 'V' style attribute: url() can only use data:image/\u2026 pictures; files from the internet aren't "
       "allowed."},
      {"<style>.a { color: red }</style><p>{name}</p>", ""},
      {"<style>.a { color: red }</STYLE >", ""},
      {"<style>a</b></style>", v + "can't put a < inside <style>"},
      {"<style>.a{} @import 'x'", "variation 'V' <style>: @import isn't allowed; paste the CSS itself."},
      {"<style>{nope}</style>", ""},
      // text runs
      {"Hi {nope}", "variation 'V': unknown token '{nope}'"},
      {"{{nope}}", ""},
      {"{greeting}", ""},
  };
  const FieldKeys keys{"greeting"};
  for (const Case& c : cases) {
    const auto e = check_alert_html("V", c.html, keys);
    EXPECT_EQ(e ? e->message() : "", c.expected) << c.html;
  }
}

}  // namespace
}  // namespace qv::alerts
