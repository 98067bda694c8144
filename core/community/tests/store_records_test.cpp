// The store's stored records: rule changes, plugin snapshots, displaced
// defaults, the install record and the undo snapshot, read back from and
// written as compact text.
#include <gtest/gtest.h>

#include <string>

#include "outcome.hpp"
#include "qv/core/community/store_changes.hpp"
#include "qv/core/community/store_install_record.hpp"
#include "qv/core/community/store_undo.hpp"

namespace qv::community {
namespace {

using namespace qv::community::testing;

const std::string kVariation =
    R"({"id":"v1","name":"Main","condition":null,"priority":0,"title":"{name}","body":"","image":null,)"
    R"("sound":null,"volume":80,"duration_ms":5000,"tts":false,"layout":"stack"})";

const std::string kInstall =
    R"({"item_id":"i1","kind":"overlay","format":"quordesign","title":"T","version":"1.0","creator_id":"c1",)"
    R"("creator_name":"Ada","package_sha256":"ab","design_ids":["d1"],"rule_ids":[],"plugin_id":null,)"
    R"("installed_at":1,"updated_at":2,"displaced":[]})";

TEST(RuleChange, ReadsDefaultsAndWritesAllFive) {
  const struct {
    std::string text, outcome;
  } cases[] = {
      {R"([{"rule_id":"r1"}])", "ok"},
      {R"([["r1"]])", "ok"},
      {R"([[]])", "invalid length 0, expected struct RuleChange with 5 elements"},
      {R"([{"rule_id":"r1","created":null}])", "invalid type: null, expected a boolean"},
      {R"([{"rule_id":"r1","added":null}])", "invalid type: null, expected a sequence"},
      {R"([{"rule_id":"r1","removed":[)" + kVariation + R"(],"restored":[{"id":"v2"}]}])", "missing field `name`"},
      {R"([{"rule_id":"r1","rule_id":"r2"}])", "duplicate field `rule_id`"},
      {R"([{"rule_id":"r1"},"r2"])", "invalid type: string \"r2\", expected struct RuleChange"},
      {R"({"rule_id":"r1"})", "invalid type: map, expected a sequence"},
      {"[]", "ok"},
  };
  for (const auto& c : cases) {
    auto r = read_rule_changes(c.text);
    EXPECT_EQ(r ? "ok" : r.error().message, c.outcome) << c.text;
  }

  auto both = read_rule_changes(R"([{"rule_id":"r1","future":{"x":1}},["r1"]])");
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ((*both)[0], (*both)[1]);
  EXPECT_EQ(write_rule_changes({(*both)[0]}),
            R"([{"rule_id":"r1","removed":[],"added":[],"created":false,"restored":[]}])");

  auto full =
      read_rule_changes(R"([{"rule_id":"r1","removed":[)" + kVariation + R"(],"added":["v9"],"created":true}])");
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(*read_rule_changes(write_rule_changes(*full)), *full);
}

TEST(DisplacedDefaults, ReadsTheColumn) {
  const struct {
    std::string text, outcome;
  } cases[] = {
      {"[]", "ok"},
      {R"([{"rule_id":"r1","variation":)" + kVariation + "}]", "ok"},
      {R"([{"rule_id":"r1"}])", "missing field `variation`"},
      {R"([{}])", "missing field `rule_id`"},
      {R"([["r1"]])", "invalid length 1, expected struct DisplacedDefault with 2 elements"},
      {R"([1])", "invalid type: integer `1`, expected struct DisplacedDefault"},
  };
  for (const auto& c : cases) {
    auto r = read_displaced_defaults(c.text);
    EXPECT_EQ(r ? "ok" : r.error().message, c.outcome) << c.text;
  }
}

TEST(PluginSnapshot, ReadingRules) {
  using Prev = std::optional<PluginSnapshot>;
  const struct {
    std::string text, outcome;
  } cases[] = {
      {"null", "ok"},
      {R"({"id":"p1","zip_b64":"UEs=","on":true,"size":3})", "ok"},
      {R"(["p1","UEs=",false])", "ok"},
      {R"({"id":"p1","on":true})", "missing field `zip_b64`"},
      {R"({"id":"p1","zip_b64":"UEs=","on":"true"})", "invalid type: string \"true\", expected a boolean"},
      {R"({"id":"p1","zip_b64":"UEs=","on":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"id":"p1","id":"p1","zip_b64":"","on":true})", "duplicate field `id`"},
      {R"(["p1","UEs="])", "invalid length 2, expected struct PluginSnapshot with 3 elements"},
      {"true", "invalid type: boolean `true`, expected struct PluginSnapshot"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_message<Prev>(c.text), c.outcome) << c.text;
}

TEST(StoreInstallRecord, ReadsAndWrites) {
  const struct {
    std::string text, outcome;
  } cases[] = {
      {kInstall, "ok"},
      {R"(["i1","overlay","quordesign","T","1.0","c1","Ada","ab",["d1"],[],null,1,2])", "ok"},
      {R"(["i1","overlay","quordesign","T","1.0","c1","Ada","ab",["d1"],[],null,1])",
       "invalid length 12, expected struct StoreInstallRecord with 14 "
       "elements"},
      {R"({"item_id":"i1","kind":"overlay"})", "missing field `format`"},
      {R"({"installed_at":1.5})", "invalid type: floating point `1.5`, expected i64"},
      {R"({"installed_at":1e3})", "invalid type: floating point `1000.0`, expected i64"},
      {R"({"displaced":[{"rule_id":"r1"}]})", "missing field `variation`"},
      {R"("i1")", "invalid type: string \"i1\", expected struct StoreInstallRecord"},
  };
  for (const auto& c : cases) {
    auto r = StoreInstallRecord::read(c.text);
    EXPECT_EQ(r ? "ok" : r.error().message, c.outcome) << c.text;
  }

  auto from_object = StoreInstallRecord::read(kInstall);
  auto from_array = StoreInstallRecord::read(cases[1].text);
  ASSERT_TRUE(from_object && from_array);
  EXPECT_EQ(*from_object, *from_array);
  EXPECT_EQ(from_object->serialize(), kInstall);
}

TEST(StoreUndoSnapshot, ReadsAndWrites) {
  const std::string design =
      R"({"schema":1,"id":"d1","name":"N","tags":{"style":"bold","motion":"smooth"},"origin":{"type":"scratch"},)"
      R"("kind":"widget","content":{"widget":"chat","w":400,"h":600,"style":{}}})";
  const struct {
    std::string text, outcome;
  } cases[] = {
      {R"({"created_design_ids":[],"prev_designs":[]})", "ok"},
      {R"({"created_design_ids":[],"prev_designs":[],"added_in_5_0":true})", "ok"},
      {R"({})", "missing field `created_design_ids`"},
      {R"({"created_design_ids":[]})", "missing field `prev_designs`"},
      {R"({"created_design_ids":[],"prev_designs":[],"prev_plugin":null})", "ok"},
      {R"({"created_design_ids":[],"prev_designs":[],"rule_changes":null})", "invalid type: null, expected a sequence"},
      {R"({"created_design_ids":[],"prev_designs":[],"updated_design_ids":null})",
       "invalid type: null, expected a sequence"},
      {R"({"created_design_ids":[],"prev_designs":[{"id":"d1"}]})", "missing field `schema`"},
      {R"({"prev_install":{"item_id":"i1"},"created_design_ids":[],"prev_designs":[]})", "missing field `kind`"},
      {R"([null,[],[],[],null,[],null])", "invalid length 7, expected struct StoreUndoSnapshot with 8 elements"},
      {R"([null,["d2"],[],[)" + design + R"(],"d0",[],"p1",["p1","UEs=",true]])", "ok"},
      {"1", "invalid type: integer `1`, expected struct StoreUndoSnapshot"},
  };
  for (const auto& c : cases) {
    auto r = StoreUndoSnapshot::read(c.text);
    EXPECT_EQ(r ? "ok" : r.error().message, c.outcome) << c.text;
  }

  auto bare = StoreUndoSnapshot::read(cases[0].text);
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(bare->serialize(),
            R"({"prev_install":null,"created_design_ids":[],"updated_design_ids":[],"prev_designs":[],)"
            R"("cleared_active_alert":null,"rule_changes":[],"created_plugin_id":null,"prev_plugin":null})");

  auto full =
      StoreUndoSnapshot::read(R"({"prev_install":)" + kInstall +
                              R"(,"created_design_ids":["d2"],"updated_design_ids":["d3"],"prev_designs":[)" + design +
                              R"(],"cleared_active_alert":"d0","rule_changes":[{"rule_id":"r1"}],)"
                              R"("created_plugin_id":"p2","prev_plugin":{"id":"p1","zip_b64":"UEs=","on":true}})");
  ASSERT_TRUE(full.has_value()) << full.error().message;
  EXPECT_EQ(*StoreUndoSnapshot::read(full->serialize()), *full);
  EXPECT_EQ(full->prev_plugin->zip_b64, "UEs=");
  EXPECT_NE(full->serialize().find(R"("prev_plugin":{"id":"p1","zip_b64":"UEs=","on":true}})"), std::string::npos);
}

}  // namespace
}  // namespace qv::community
