// The store's answer records as value trees: every member present, nulls for
// what is missing, keys in byte order, the plugin id never shown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "outcome.hpp"
#include "qv/core/community/plugin_summary.hpp"
#include "qv/core/community/store_creator.hpp"
#include "qv/core/community/store_installed_item.hpp"
#include "qv/core/community/store_item.hpp"
#include "qv/core/community/store_undo.hpp"
#include "qv/json/write.hpp"

namespace qv::community {
namespace {

using namespace qv::community::testing;

StoreItemRaw raw_item() {
  auto raw = read_store_item_raw(parsed(
      R"({"id":"i1","kind":"plugin","title":"T","summary":"S","version":"1.2","creator_id":"c1","license":"MIT",)"
      R"("plugin_kind":"effect","plugin_id":"p.glow","plugin_actions":["scene.switch"],"alert_events":["tip"],)"
      R"("created_at":-5,"updated_at":7,)"
      R"("package":{"format":"quorplugin","url":"u","sha256":"s","size":9},)"
      R"("assets":[{"name":"a.png","role":"icon","url":"au","sha256":"as","size":1,"mime":"image/png"}],)"
      R"("stats":{"installs":3,"rating_avg":4,"rating_count":2},)"
      R"("preview":{"palette":["#000","#111","#222"],"style":"tech","motion":"lively","headline":"H"}})"));
  EXPECT_TRUE(raw.has_value()) << raw.error().message;
  return raw ? *raw : StoreItemRaw{};
}

TEST(StoreItem, WritesEveryMemberInByteOrder) {
  const StoreItem item = StoreItem::from_raw(raw_item(), false, std::nullopt, false);
  EXPECT_EQ(json::write_text(item.to_value()),
            R"({"alert_events":["tip"],)"
            R"("assets":[{"mime":"image/png","name":"a.png","role":"icon","sha256":"as","size":1,"url":"au"}],)"
            R"("created_at":-5,"creator_id":"c1","featured":false,"id":"i1","installed_version":null,"kind":"plugin",)"
            R"("license":"MIT","min_app_version":null,"needs_newer_app":false,"package":{"format":"quorplugin",)"
            R"("sha256":"s","size":9,"url":"u"},"plugin_actions":["scene.switch"],"plugin_kind":"effect",)"
            R"("preview":{"custom_alert":null,"design":null,"headline":"H","layers_hint":null,"motion":"lively",)"
            R"("palette":["#000","#111","#222"],"style":"tech","subline":null},"sandboxed":false,)"
            R"("stats":{"installs":3,"rating_avg":4.0,"rating_count":2},"summary":"S","tags":[],"title":"T",)"
            R"("update_available":false,"updated_at":7,"version":"1.2"})");
}

TEST(StoreItem, WritesInstallStateAndNonFiniteRating) {
  StoreItem item = StoreItem::from_raw(raw_item(), true, "1.0", true);
  item.min_app_version = "9.0";
  item.stats.rating_avg = std::numeric_limits<double>::quiet_NaN();
  const json::Value v = item.to_value();
  EXPECT_EQ(*v.find("installed_version"), json::Value("1.0"));
  EXPECT_EQ(*v.find("update_available"), json::Value(true));
  EXPECT_EQ(*v.find("needs_newer_app"), json::Value(true));
  EXPECT_EQ(*v.find("min_app_version"), json::Value("9.0"));
  EXPECT_TRUE(v.find("stats")->find("rating_avg")->is_null());
  EXPECT_EQ(v.find("plugin_id"), nullptr);
  EXPECT_EQ(v.as_object()->size(), 23U);
}

TEST(StoreCreator, WritesAllLinksWithNulls) {
  StoreCreator creator{"c1", "Ada", "@ada", "", true, {}};
  creator.links.website = "https://ada.example";
  EXPECT_EQ(json::write_text(json::to_value(creator)),
            R"({"bio":"","handle":"@ada","id":"c1","links":{"github":null,"twitch":null,)"
            R"("website":"https://ada.example","youtube":null},"name":"Ada","verified":true})");
}

TEST(StoreInstalledItem, WritesNullsAndEmptyLists) {
  const StoreInstalledItem item{.item_id = "i1",
                                .kind = StoreItemKind::Overlay,
                                .format = StorePackageFormat::Quordesign,
                                .title = "T",
                                .version = "1.0",
                                .creator_id = "c1",
                                .creator_name = "Ada",
                                .installed_at = 1,
                                .updated_at = 2,
                                .package_sha256 = "s"};
  EXPECT_EQ(json::write_text(json::to_value(item)),
            R"({"can_undo":false,"creator_id":"c1","creator_name":"Ada","design_ids":[],"format":"quordesign",)"
            R"("installed_at":1,"item_id":"i1","kind":"overlay","latest_version":null,"package_sha256":"s",)"
            R"("plugin_id":null,"rule_ids":[],"title":"T","undo_token":null,"update_available":false,)"
            R"("updated_at":2,"version":"1.0"})");
  // The answers' `installed` member when the item is not installed.
  EXPECT_TRUE(json::to_value(std::optional<StoreInstalledItem>{}).is_null());
}

TEST(StoreUndoSummary, WritesItsFiveMembers) {
  const StoreUndoSummary undo{"tok", "install", "i1", "T", 1765000000000};
  EXPECT_EQ(json::write_text(json::to_value(undo)),
            R"({"action":"install","created_at":1765000000000,"item_id":"i1","item_title":"T","token":"tok"})");
  EXPECT_TRUE(json::to_value(std::optional<StoreUndoSummary>{}).is_null());
}

TEST(PluginSummary, CarriesTheManifestMembers) {
  auto manifest = plugin::Manifest::read(R"({"id":"p1","name":"Glow","version":"1","kind":"effect"})");
  ASSERT_TRUE(manifest.has_value());
  EXPECT_EQ(json::write_text(json::to_value(PluginSummary::of(*manifest, true, std::nullopt))),
            R"({"actions":[],"author":"","description":"","id":"p1","kind":"effect","name":"Glow","on":true,)"
            R"("problem":null,"version":"1"})");
  EXPECT_EQ(*json::to_value(PluginSummary::of(*manifest, false, "missing effect.wgsl")).find("problem"),
            json::Value("missing effect.wgsl"));
  EXPECT_EQ(json::write_text(json::to_value(std::vector<PluginSummary>{})), "[]");
}

}  // namespace
}  // namespace qv::community
