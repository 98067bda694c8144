// Design texts, the design save's error mapping, the look chosen for a kind and the
// synced overlay form.
#include "qv/engine/state/design_utils.hpp"

#include <gtest/gtest.h>

#include <string>

#include "qv/errors/api_error.hpp"
#include "qv/json/write.hpp"

namespace qv::engine {
namespace {

std::string repeat(std::string_view unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

TEST(DesignUtils, CleanText) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string want;
  } cases[] = {
      {"   Neon night  ", 60, "Neon night"},
      {"\xe2\x80\x83Neon\xc2\xa0", 60, "Neon"},
      {std::string(61, 'a'), 60, std::string(60, 'a')},
      {std::string(59, 'a') + " b", 60, std::string(59, 'a')},
      {repeat("\xc3\xa9", 70), 60, repeat("\xc3\xa9", 60)},
      {repeat("\xe6\x97\xa5", 45), 40, repeat("\xe6\x97\xa5", 40)},
      {"   ", 60, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_text(c.text, c.max), c.want) << c.text;
}

TEST(DesignUtils, StoreErrorMapping) {
  struct Case {
    StoreError error;
    std::uint16_t status;
    std::string_view code;
  } cases[] = {
      {StoreError::Conflict{"name: use 1 to 60 characters."}, 400, "invalid"},
      {StoreError::Conflict{"That name is taken."}, 409, "conflict"},
      {StoreError::Conflict{"kind: a follow design can't become a raid design."}, 409, "conflict"},
  };
  for (const auto& c : cases) {
    const auto* conflict = std::get_if<StoreError::Conflict>(&c.error.kind);
    const ApiError api = ApiError::from_engine_error(design_store_error(c.error));
    EXPECT_EQ(api.status, c.status) << conflict->message;
    EXPECT_EQ(api.code, c.code) << conflict->message;
    EXPECT_EQ(api.message, conflict->message);
  }
}

TEST(DesignUtils, Refusals) {
  const ApiError built_in = ApiError::from_engine_error(built_in_design_error("exported"));
  EXPECT_EQ(built_in, ApiError::new_(409, "built_in", "Built-in designs can't be exported.",
                                     "Use Duplicate & customise to make your own copy, then change that."));
  const ApiError changed = ApiError::from_engine_error(design_changed_error());
  EXPECT_EQ(changed.status, 409);
  EXPECT_EQ(changed.code, "design_changed");
  EXPECT_EQ(changed.message, "This design changed in another screen. Reload to get the latest.");
  EXPECT_EQ(changed.hint, std::optional<std::string>("Your edits here are not saved. Reload, then make them again."));
  EXPECT_EQ(changed.retry_after, std::nullopt);
}

TEST(DesignUtils, VariationForKind) {
  alerts::Variation raid = alerts::Variation::default_named("raid-1", "Raid!");
  alerts::Variation mine = alerts::Variation::default_named("mine", "Mine");
  const std::vector<BuiltInLooks> table = {
      {{"sub", "resub"}, {}},
      {{"raid", "host"}, {raid}},
  };
  struct Case {
    const char* kind;
    std::optional<alerts::Variation> given;
    alerts::Variation want;
  } cases[] = {
      {"raid", mine, mine},
      {"host", std::nullopt, raid},
      {"resub", std::nullopt, alerts::Variation::default_named("default", "{name}")},
      {"cheer", std::nullopt, alerts::Variation::default_named("default", "{name}")},
      {"Raid", std::nullopt, alerts::Variation::default_named("default", "{name}")},
  };
  for (const auto& c : cases) EXPECT_EQ(variation_for_kind(c.kind, c.given, table), c.want) << c.kind;
  const alerts::Variation generic = variation_for_kind("cheer", std::nullopt, table);
  EXPECT_EQ(generic.name, "Default");
  EXPECT_EQ(generic.title, "{name}");
}

TEST(DesignUtils, OverlaySyncIgnoresTokenAndSaveTime) {
  designs::Overlay a;
  a.id = "ov1";
  a.name = "Main";
  a.token = "secret-token";
  a.width = 1920;
  a.height = 1080;
  a.updated_at = 1700000000000;
  designs::Overlay b = a;
  b.token = "other-token";
  b.updated_at = 5;
  const json::Value synced = overlay_sync_value(a);
  EXPECT_EQ(synced, overlay_sync_value(b));
  EXPECT_EQ(
      json::write_compact(synced),
      R"({"design":null,"height":1080,"id":"ov1","name":"Main","token":"","updated_at":0,"widgets":[],"width":1920})");
}

}  // namespace
}  // namespace qv::engine
