// Catalogue entries as the loader reads them: defaults, null rules, enums in
// both forms, nested package, assets, statistics and preview, and the array
// form.
#include <gtest/gtest.h>

#include <string>

#include "outcome.hpp"
#include "qv/core/community/store_item_raw.hpp"

namespace qv::community {
namespace {

using namespace qv::community::testing;

const std::string kPackage = R"({"format":"quordesign","url":"https://x/p.quordesign","sha256":"ab","size":10})";
const std::string kStats = R"({"installs":3,"rating_avg":4.5,"rating_count":2})";
const std::string kPreview = R"({"palette":["#000","#111","#222"],"style":"bold","motion":"still"})";
const std::string kRequired = R"("id":"i1","kind":"theme","title":"T","summary":"S","version":"1.0","creator_id":"c1",)"
                              R"("license":"MIT","package":)" +
                              kPackage + R"(,"stats":)" + kStats + R"(,"preview":)" + kPreview;

// The ten required members with one member set or, given an empty value, taken
// out.
std::string entry(const std::string& key = {}, const std::string& value = {}) {
  json::Value v = parsed("{" + kRequired + "}");
  if (!key.empty()) {
    if (value.empty()) {
      v.as_object()->erase(key);
    } else {
      v.set(key, parsed(value));
    }
  }
  return json::write_text(v);
}

TEST(StoreItemRaw, ReadsOnlyTheRequiredMembersWithDefaults) {
  auto item = read_store_item_raw(parsed(entry()));
  ASSERT_TRUE(item.has_value()) << item.error().message;
  EXPECT_TRUE(item->tags.empty() && item->plugin_actions.empty() && item->alert_events.empty() && item->assets.empty());
  EXPECT_FALSE(item->sandboxed || item->featured);
  EXPECT_FALSE(item->plugin_kind || item->plugin_id || item->min_app_version);
  EXPECT_EQ(item->created_at, 0);
  EXPECT_EQ(item->updated_at, 0);
  EXPECT_EQ(item->package.size, 10U);
  EXPECT_EQ(item->stats.rating_avg, 4.5);
  EXPECT_EQ(item->preview.palette[2], "#222");
  EXPECT_FALSE(item->preview.design || item->preview.custom_alert || item->preview.layers_hint);
}

TEST(StoreItemRaw, MemberRules) {
  const struct {
    std::string key, value, outcome;
  } cases[] = {
      {"license", "null", "invalid type: null, expected a string"},
      {"plugin_id", "null", "ok"},
      {"plugin_id", R"("p.x")", "ok"},
      {"tags", "null", "invalid type: null, expected a sequence"},
      {"sandboxed", "null", "invalid type: null, expected a boolean"},
      {"created_at", "null", "invalid type: null, expected i64"},
      {"kind",
       R"("Theme")",
       "unknown variant `Theme`, expected one of `theme`, `alert`, `widget`, "
       "`overlay`, `plugin`"},
      {"kind", R"({"plugin":null})", "ok"},
      {"kind", R"({"plugin":null,"theme":null})", "invalid value: map, expected map with a single key"},
      {"kind", "3", "invalid type: integer `3`, expected string or map"},
      {"kind", R"({"plugin":{}})", "invalid type: map, expected unit"},
      {"kind", R"({"plugin":1})", "invalid type: integer `1`, expected unit"},
      {"alert_events", R"(["follow","superchat","redeem"])", "ok"},
      {"alert_events",
       R"(["follow","hype_train"])",
       "unknown variant `hype_train`, expected one of `follow`, `sub`, "
       "`resub`, `gift`, `member`, `bits`, `kicks`, "
       "`jewels`, `tip`, `superchat`, `raid`, `redeem`"},
      {"created_at", "17", "ok"},
      {"created_at", "-17", "ok"},
      {"created_at", "17.5", "invalid type: floating point `17.5`, expected i64"},
      {"created_at", "1e3", "invalid type: floating point `1000.0`, expected i64"},
      {"updated_at", "9223372036854775808", "invalid value: integer `9223372036854775808`, expected i64"},
      {"stats", R"({"installs":1,"rating_avg":5,"rating_count":1})", "ok"},
      {"stats", R"({"installs":-1,"rating_avg":5,"rating_count":1})", "invalid value: integer `-1`, expected u64"},
      {"stats",
       R"({"installs":2.5,"rating_avg":5,"rating_count":1})",
       "invalid type: floating point `2.5`, expected u64"},
      {"stats", R"({"installs":1,"rating_avg":"5","rating_count":1})", "invalid type: string \"5\", expected f64"},
      {"stats", R"([1,5])", "invalid length 2, expected struct StoreStats with 3 elements"},
      {"stats", R"([1,5,1,0])", "invalid length 4, expected fewer elements in array"},
      {"stats", "", "missing field `stats`"},
      {"package",
       R"({"format":"zip","url":"u","sha256":"s","size":1})",
       "unknown variant `zip`, expected one of `quordesign`, `quoralert`, "
       "`quorplugin`"},
      {"package", R"({"format":"quorplugin","url":"u","sha256":"s"})", "missing field `size`"},
      {"package", R"(["quoralert","u","s",1])", "ok"},
      {"package", R"(["quoralert","u"])", "invalid length 2, expected struct StorePackage with 4 elements"},
      {"package", "\"p\"", "invalid type: string \"p\", expected struct StorePackage"},
      {"assets", R"([{"name":"a.png","role":"icon","url":"u","sha256":"s","size":1,"mime":"image/png"}])", "ok"},
      {"assets", R"([["a.png","icon","u","s",1,"image/png"]])", "ok"},
      {"assets", R"([{"name":"a.png","role":"icon","url":"u","sha256":"s","size":1}])", "missing field `mime`"},
      {"assets", R"([["a.png","icon"]])", "invalid length 2, expected struct StoreAsset with 6 elements"},
      {"assets", "{}", "invalid type: map, expected a sequence"},
      {"assets", "", "ok"},
      {"ratings_histogram", "[1,2,3]", "ok"},
      {"id", "", "missing field `id`"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_message<StoreItemRaw>(entry(c.key, c.value)), c.outcome) << c.key << c.value;
}

TEST(StoreItemRaw, EntryShapes) {
  const std::string eighteen = R"(["i1","alert","T","S","1.0","c1",[],"MIT",false,null,null,[],["raid"],true,)"
                               R"("4.0",1,2,)" +
                               kPackage + "]";
  const struct {
    std::string text, outcome;
  } cases[] = {
      {"null", "invalid type: null, expected struct StoreItemRaw"},
      {"\"i1\"", "invalid type: string \"i1\", expected struct StoreItemRaw"},
      {eighteen, "invalid length 19, expected struct StoreItemRaw with 21 elements"},
      {eighteen.substr(0, eighteen.size() - 1) + ",[]," + kStats + "," + kPreview + "]", "ok"},
      {eighteen.substr(0, eighteen.size() - 1) + ",[]," + kStats + "," + kPreview + ",1]",
       "invalid length 22, expected fewer elements in array"},
      {R"({"id":"i1","kind":"theme","summary":"S","version":"1.0","creator_id":"c1"})", "missing field `title`"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_message<StoreItemRaw>(c.text), c.outcome) << c.text;

  auto item = read_store_item_raw(parsed(cases[3].text));
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->min_app_version, "4.0");
  EXPECT_EQ(item->alert_events, std::vector<designs::EventKey>{designs::EventKey::Raid});
  EXPECT_EQ(item->package.format, StorePackageFormat::Quordesign);
}

TEST(StorePreviewSpec, Reads) {
  const std::string design =
      R"({"schema":1,"id":"d1","name":"N","tags":{"style":"bold","motion":"smooth"},"origin":{"type":"scratch"},)"
      R"("kind":"widget","content":{"widget":"chat","w":400,"h":600,"style":{}}})";
  const struct {
    std::string text, outcome;
  } cases[] = {
      {kPreview, "ok"},
      {R"({"palette":["a","b"],"style":"bold","motion":"still"})", "invalid length 2, expected an array of length 3"},
      {R"({"palette":["a","b","c","d"],"style":"bold","motion":"still"})",
       "invalid length 4, expected fewer elements in array"},
      {R"({"palette":["a","b",3],"style":"bold","motion":"still"})", "invalid type: integer `3`, expected a string"},
      {R"({"palette":["a","b","c"],"motion":"still"})", "missing field `style`"},
      {R"({"palette":["a","b","c"],"style":"loud","motion":"still"})",
       "unknown variant `loud`, expected one of `minimal`, `bold`, `retro`, "
       "`playful`, `tech`, `cozy`"},
      {R"({"palette":["a","b","c"],"style":"bold","motion":"still","layers_hint":-1})",
       "invalid value: integer `-1`, expected u32"},
      {R"({"palette":["a","b","c"],"style":"bold","motion":"still","layers_hint":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"palette":["a","b","c"],"style":"bold","motion":"still","layers_hint":3.0})",
       "invalid type: floating point `3.0`, expected u32"},
      {R"({"palette":["a","b","c"],"style":"bold","motion":"still","layers_hint":null,"headline":null})", "ok"},
      {R"([["a","b","c"],"bold","still","H",null,2,)" + design + ",null]", "ok"},
      {R"([["a","b","c"],"bold","still","H",null,2,null])",
       "invalid length 7, expected struct StorePreviewSpec with 8 elements"},
      {"1", "invalid type: integer `1`, expected struct StorePreviewSpec"},
      {R"({"palette":["a","b","c"],"style":"bold","motion":"still","custom_alert":{"html":"<b>"}})",
       "missing field `css`"},
      {R"({"palette":["a","b","c"],"style":"bold","motion":"still","custom_alert":["<b>"]})",
       "invalid length 1, expected struct StoreCustomAlertPreview with 4 "
       "elements"},
      {R"({"palette":["a","b","c"],"style":"bold","motion":"still","custom_alert":{"html":"","css":"","field_values":[]}})",
       "invalid type: sequence, expected a map"},
      {R"({"palette":["a","b","c"],"style":"bold","motion":"still","custom_alert":"x"})",
       "invalid type: string \"x\", expected struct StoreCustomAlertPreview"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_message<StorePreviewSpec>(c.text), c.outcome) << c.text;

  auto with_design = read_store_preview(parsed(cases[10].text));
  ASSERT_TRUE(with_design.has_value());
  ASSERT_TRUE(with_design->design.has_value());
  EXPECT_EQ(with_design->design->id, "d1");
  EXPECT_EQ(with_design->layers_hint, 2U);
  // The answers carry the design in its own answer form.
  EXPECT_EQ(*json::to_value(*with_design).find("design"), with_design->design->to_value());
}

TEST(StorePreviewSpec, KeepsCustomAlertValuesUnchanged) {
  auto preview =
      read_store_preview(parsed(R"({"palette":["a","b","c"],"style":"bold","motion":"still","custom_alert":)"
                                R"({"html":"<b>","css":"b{}","field_values":{"n":1.5,"s":"x","o":{"k":[1]}}}})"));
  ASSERT_TRUE(preview.has_value()) << preview.error().message;
  ASSERT_TRUE(preview->custom_alert.has_value());
  EXPECT_TRUE(preview->custom_alert->fields.empty());
  EXPECT_EQ(json::Value(preview->custom_alert->field_values), parsed(R"({"n":1.5,"s":"x","o":{"k":[1]}})"));
}

}  // namespace
}  // namespace qv::community
