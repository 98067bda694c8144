// "plugin.json": required members, defaults without a null form, the array form
// and the whole-document rule.
#include "qv/core/community/plugin_manifest.hpp"

#include <gtest/gtest.h>

#include "outcome.hpp"

namespace qv::community {
namespace {

std::string read(std::string_view text) {
  auto r = plugin::Manifest::read(text);
  return r ? "ok" : r.error().message;
}

TEST(PluginManifest, ReadingRules) {
  const std::string base = R"("id":"p1","name":"Glow","version":"1.0","kind":"effect")";
  const struct {
    std::string text, outcome;
  } cases[] = {
      {"{" + base + "}", "ok"},
      {"{" + base + R"(,"homepage":"https://x"} )", "ok"},
      {"{" + base + R"(,"author":null})", "invalid type: null, expected a string"},
      {"{" + base + R"(,"actions":[]})", "ok"},
      {"{" + base + R"(,"actions":"scene.switch"})", "invalid type: string \"scene.switch\", expected a sequence"},
      {"{" + base + R"(,"actions":[1]})", "invalid type: integer `1`, expected a string"},
      {R"({"id":"p1","name":"Glow"})", "missing field `version`"},
      {"{" + base + R"(,"kind":"effect"})", "duplicate field `kind`"},
      {R"(["p1","Glow","1.0","","","logic"])", "ok"},
      {R"(["p1","Glow","1.0","",""])", "invalid length 5, expected struct Manifest with 10 elements"},
      {"{" + base + "} {}", "trailing characters"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.outcome) << c.text;

  auto m = plugin::Manifest::read("{" + base + "}");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(*m, (plugin::Manifest{"p1", "Glow", "1.0", "", "", "effect", "", "", "", {}}));
}

}  // namespace
}  // namespace qv::community
