#include "qv/core/health/obs_health.hpp"

#include <gtest/gtest.h>

#include "qv/core/health/show_check.hpp"
#include "qv/json/write.hpp"

namespace qv::health {
namespace {

std::vector<std::string> ids(const ObsHealth& h) {
  std::vector<std::string> out;
  for (const auto& w : h.warnings) out.push_back(w.id);
  return out;
}

TEST(ObsHealth, WarningsFromOneReading) {
  struct Case {
    double disk_mb;
    double cpu;
    std::vector<std::string> ids;
    std::string level;
    std::string message;
  };
  const Case cases[] = {
      {3000, 10, {"disk"}, "warn", "Only 2.9 GB free where recordings go."},
      {500, 10, {"disk"}, "error", "Only 0.5 GB free where recordings go."},
      {0, 10, {}, "", ""},  // unknown free space says nothing
      {6000, 92.4, {"cpu"}, "warn", "OBS is using 92% CPU."},
  };
  for (const Case& c : cases) {
    ObsStatsSample s;
    s.disk_free_mb = c.disk_mb;
    s.cpu = c.cpu;
    const ObsHealth h = obs_health_checks(std::nullopt, s);
    ASSERT_EQ(ids(h), c.ids) << c.disk_mb;
    if (c.ids.empty()) continue;
    EXPECT_EQ(h.warnings[0].level, c.level);
    EXPECT_EQ(h.warnings[0].message, c.message);
  }
}

TEST(ObsHealth, TwoReadings) {
  ObsStatsSample p;
  p.at_ms = 10'000;
  p.streaming = true;
  p.stream_bytes = 1'000'000;
  p.stream_total = 1000;
  p.stream_dropped = 0;
  p.encoder_total = 1000;
  p.render_total = 1000;
  p.fps = 60;
  ObsStatsSample c = p;
  c.at_ms = 15'000;
  c.stream_bytes = 4'125'000;  // 5 Mbit/s over 5 s
  c.stream_total = 1100;       // far fewer than 0.9 × 60 × 5
  c.stream_dropped = 3;        // 3%
  c.encoder_total = 1100;
  c.encoder_skipped = 6;       // 6%
  c.render_total = 600;        // went backwards: reset, all 600 are new
  c.render_missed = 6;         // 1%
  c.reconnecting = true;
  c.memory_mb = 812.6;
  const ObsHealth h = obs_health_checks(p, c);
  EXPECT_EQ(ids(h), (std::vector<std::string>{"reconnecting", "dropped", "encoder", "render"}));
  EXPECT_EQ(h.warnings[1].message, "3.0% of frames dropped on the way to the platform.");
  EXPECT_EQ(h.warnings[1].level, "warn");
  EXPECT_EQ(h.warnings[2].message, "6.0% of frames skipped by the encoder.");
  EXPECT_EQ(h.warnings[2].level, "error");
  EXPECT_EQ(h.warnings[3].message, "1.0% of frames missed while rendering.");
  EXPECT_DOUBLE_EQ(h.bitrate_kbps, 5000);
  EXPECT_DOUBLE_EQ(h.dropped_pct, 3.0);
  EXPECT_DOUBLE_EQ(h.memory_mb, 813);
  EXPECT_EQ(h.at, 15'000);

  // No bitrate when OBS was not streaming before.
  p.streaming = false;
  EXPECT_DOUBLE_EQ(obs_health_checks(p, c).bitrate_kbps, 0);
  EXPECT_EQ(ids(obs_health_checks(p, c)), (std::vector<std::string>{"reconnecting", "dropped", "render"}));
}

TEST(ShowCheck, DiskSpace) {
  struct Case {
    std::optional<double> mb;
    std::uint32_t min;
    std::string status;
    std::string detail;
    bool fix;
  };
  const Case cases[] = {
      {std::nullopt, 10, "skip", "Studio isn't started: free space unknown.", false},
      {10240, 10, "ok", "10 GB free where recordings go.", false},
      {900, 10, "fail", "1 GB free: recordings and replays will fail.", true},
      {5120, 10, "warn", "5 GB free, less than your 10 GB minimum.", false},
      {2560, 0, "ok", "2 GB free where recordings go.", false},  // 2.5 rounds to even
  };
  for (const Case& c : cases) {
    const ShowCheck check = disk_space_check(c.mb, c.min);
    EXPECT_EQ(check.status, c.status);
    EXPECT_EQ(check.detail, c.detail);
    EXPECT_EQ(check.fix.has_value(), c.fix);
  }
  EXPECT_EQ(json::write_text(disk_space_check(900, 10)),
            R"({"id":"disk","label":"Disk space","status":"fail","detail":"1 GB free: recordings and replays will fail.","fix":{"label":"Free up space","href":"#/studio/golive"}})");
  EXPECT_EQ(json::write_text(disk_space_check(std::nullopt, 10)),
            R"({"id":"disk","label":"Disk space","status":"skip","detail":"Studio isn't started: free space unknown.","fix":null})");
}

}  // namespace
}  // namespace qv::health
