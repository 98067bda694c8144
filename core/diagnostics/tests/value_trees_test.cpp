// Channel totals and the stored records sent as value trees.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "qv/core/diagnostics/channel_totals.hpp"
#include "qv/core/diagnostics/stored_trees.hpp"
#include "qv/json/write.hpp"

namespace qv::diagnostics {
namespace {

TEST(ChannelTotals, TreeSortedWithNullsAndOmissions) {
  EXPECT_EQ(json::write_compact(serialize_channel_totals_response({})), R"({"totals":{}})");
  ChannelTotals t;
  t["youtube"]["followers"] = ChannelTotal{4250, ChannelTotalStatus::Ok, std::nullopt, true, false, std::nullopt};
  t["twitch"]["paid_subs"] =
      ChannelTotal{std::nullopt, ChannelTotalStatus::Hidden, ChannelTotalReason::NeedsAffiliate, false, false, 7};
  t["twitch"]["followers"] = ChannelTotal{10, ChannelTotalStatus::Ok, std::nullopt, false, false, std::nullopt};
  t["kick"]["followers"] = ChannelTotal{3, ChannelTotalStatus::Ok, std::nullopt, false, true, 9};
  EXPECT_EQ(json::write_compact(serialize_platform_status(t)),
            R"({"kick":{"followers":{"rounded":false,"since_connected":true,"status":"ok","updated_at":9,"value":3}},)"
            R"("twitch":{"followers":{"rounded":false,"since_connected":false,"status":"ok","value":10},)"
            R"("paid_subs":{"reason":"needs_affiliate","rounded":false,"since_connected":false,"status":"hidden",)"
            R"("updated_at":7,"value":null}},)"
            R"("youtube":{"followers":{"rounded":true,"since_connected":false,"status":"ok","value":4250}}})");
}

TEST(StoredTrees, MembersSortedAndOmissions) {
  settings::Preset p;
  p.id = "p1";
  p.name = "Chill";
  p.info.title = "Hi";
  p.updated_at = 3;
  EXPECT_EQ(json::write_compact(serialize_preset_summary(p)),
            R"({"id":"p1","info":)" + json::write_compact(p.info.to_value()) + R"(,"name":"Chill","updated_at":3})");

  ScheduledStream s;
  s.id = "s1";
  s.start_ms = -1;
  EXPECT_EQ(json::write_compact(s.serialize()),
            R"({"broadcasts":[],"id":"s1","info":)" + json::write_compact(s.info.to_value()) +
                R"(,"platforms":[],"remind_minutes":0,"reminded":false,"start_ms":-1})");

  EXPECT_EQ(json::write_compact(serialize_quote({12, "so true", "ann", 5})),
            R"({"added_by":"ann","at":5,"id":12,"text":"so true"})");

  ClipJob queued{"j1", ClipJobKind::Compile, "Best of", ClipJobState::Queued, 0.1f, {}, {}, {}, 4, {}};
  EXPECT_EQ(json::write_compact(serialize_clip_job(queued)),
            R"({"id":"j1","kind":"compile","label":"Best of","progress":0.10000000149011612,"started":4,)"
            R"("state":"queued"})");
  ClipJob failed{"j2",  ClipJobKind::Upload, "Up", ClipJobState::Failed, std::numeric_limits<float>::quiet_NaN(),
                 "a.mp4", "https://x", JobError{"Sign in again", "Upload failed"}, 4, 9};
  EXPECT_EQ(json::write_compact(serialize_clip_job(failed)),
            R"({"error":{"hint":"Sign in again","message":"Upload failed"},"finished":9,"id":"j2","kind":"upload",)"
            R"("label":"Up","link":"https://x","output":"a.mp4","progress":null,"started":4,"state":"failed"})");
}

}  // namespace
}  // namespace qv::diagnostics
