// The CSS check: size, the normal form (comments, escapes, case) and refused constructs.
#include "qv/core/alerts/css_check.hpp"

#include <gtest/gtest.h>

namespace qv::alerts {
namespace {

TEST(CssCheck, RefusesWhatHidesBehindCommentsEscapesAndCase) {
  const std::string url_msg =
      "p: url() can only use data:image/\u2026 pictures; files from the internet aren't allowed.";
  const std::string import_msg = "p: @import isn't allowed; paste the CSS itself.";
  struct Case {
    std::string css;
    std::string expected;  // empty: passes
  };
  const Case cases[] = {
      {"", ""},
      {".a { color: red; }", ""},
      {"@IMPORT 'x.css';", import_msg},
      {"@\\69 mport 'x.css';", import_msg},
      {"@\\000069mport 'x.css';", import_msg},
      {"@im/**/port 'x.css';", import_msg},
      {"@im/* never closed port", ""},
      {".a { content: '/*'; } @import 'x';", import_msg},
      {"@import 'a'; b { background: javascript:x }", import_msg},
      {"a { width: expression(alert(1)) }", "p: \"expression(\" isn't allowed in custom CSS."},
      {"a { background: JavaScript:go }", "p: \"javascript:\" isn't allowed in custom CSS."},
      {"a { -moz-binding: x }", "p: \"-moz-binding\" isn't allowed in custom CSS."},
      {"a { behavior: x }", "p: \"behavior:\" isn't allowed in custom CSS."},
      {"a { background: image-set('data:image/png;base64,AA' 1x) }", "p: \"image-set(\" isn't allowed in custom CSS."},
      {"@font-face { src(x) }", "p: \"src(\" isn't allowed in custom CSS."},
      {"a { background: URL(  \"data:image/png;base64,AA\") }", ""},
      {"a { background: url('\"data:image/gif;base64,AA') }", ""},
      {"a { background: url(data:image/png;x) url(https://evil.example/x.png) }", url_msg},
      {"a { background: url(cat.png) }", url_msg},
      {"a { background: url() }", url_msg},
      {"a { b: u\\\nrl(x) }", url_msg},
      {"a { content: '\\'/*'; } @import 'x';", import_msg},
  };
  for (const Case& c : cases) {
    const auto m = check_css("p", c.css);
    EXPECT_EQ(m.value_or(""), c.expected) << c.css;
  }
}

TEST(CssCheck, SizeLimitCountsCharacters) {
  EXPECT_FALSE(check_css("p", std::string(20000, 'a')));
  std::string wide;
  for (int i = 0; i < 20000; ++i) wide += "\u00e9";
  EXPECT_FALSE(check_css("p", wide));
  EXPECT_EQ(check_css("variation 'V'.css", std::string(20001, 'a')).value_or(""),
            "variation 'V'.css: custom CSS can be up to 20000 characters.");
}

TEST(CssCheck, NormalForm) {
  struct Case {
    std::string css;
    std::string expected;
  };
  const Case cases[] = {
      {"A/* x */B", "ab"},
      {"'a/*b*/'", "'a/*b*/'"},
      {"\"x\ny/* c */", "\"x\ny"},
      {"\\41 B", "ab"},
      {"\\41  B", "a b"},
      {"\\D800x", "\ufffdx"},
      {"\\110000", "\ufffd"},
      {"\\g", "g"},
      {"\\\\41", "\\41"},
      {"\\\u00c9", "\u00e9"},
      {"a\\\nb", "ab"},
      {"\u00c9", "\u00e9"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalize_css(c.css), c.expected) << c.css;
}

}  // namespace
}  // namespace qv::alerts
