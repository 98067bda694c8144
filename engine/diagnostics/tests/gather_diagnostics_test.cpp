// Gathering a support report over a real engine and a fixture data folder: what lands in
// the report, and that no kept secret survives in it or in the archive's texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine_test_support.hpp"
#include "qv/core/diagnostics/redaction.hpp"
#include "qv/engine/diagnostics/gather_diagnostics.hpp"
#include "qv/engine/host/testkit/fake_studio_host.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/store/stream_health_history.hpp"

namespace qv::engine {
namespace {

namespace fs = std::filesystem;

// The fixture's secrets, written in its logs and crash file as plain words.
constexpr std::string_view kStreamKey = "plumtree-harbor-42";
constexpr std::string_view kObsPassword = "velvetotter9";
constexpr std::string_view kAccountSession = "mossyglacier77";
constexpr std::string_view kTwitchLogin = "heronlantern5";

class GatherDiagnostics : public test::EngineTest {
 protected:
  Engine engine_with_fixture() {
    auto keychain = std::make_shared<MemorySecrets>();
    EXPECT_TRUE(keychain->set("golive_dest_yt-main", kStreamKey).has_value());
    EXPECT_TRUE(keychain->set("quorvel-account-session", kAccountSession).has_value());
    EXPECT_TRUE(keychain->set("twitch-tokens", R"({"login":"heronlantern5","expires":3600})").has_value());
    Engine engine = make_engine(EngineTestOptions{.secrets = keychain});
    fs::copy(fs::path(QV_TEST_FIXTURES) / "data", dir_.path(), fs::copy_options::recursive);

    golive::DestinationConfig destination;
    destination.id = "yt-main";
    engine.state().golive_config.write()->destinations = {destination};
    *engine.state().obs_config_paths.write() = {fs::path(QV_TEST_FIXTURES) / "obs" / "config.json",
                                                dir_.path() / "no-such-obs" / "config.json"};
    {
      auto pipeline = engine.write_pipeline_state();
      pipeline->bot.statuses.erase("youtube");
      pipeline->bot.statuses.erase("facebook");
      pipeline->bot.statuses["kick"] = bot::PlatformStatus{"error", std::nullopt, "Sign in again", std::nullopt};
      pipeline->bot.statuses["twitch"] = bot::PlatformStatus{"connected", std::nullopt, std::nullopt, std::nullopt};
      pipeline->bot.statuses["obs"] = bot::PlatformStatus{"connected", std::nullopt, std::nullopt, std::nullopt};
    }
    engine.state().safe_mode.begin(SafeMode::at_start(true, true));
    return engine;
  }

  Result<GatheredDiagnostics, EngineError> gather(const Engine& engine, bool for_archive) {
    return run(gather_diagnostics(engine, state_, for_archive));
  }

  std::shared_ptr<DiagnosticsState> state_ = std::make_shared<DiagnosticsState>();
};

TEST_F(GatherDiagnostics, SecretsNeverReachTheReportOrTheArchive) {
  const Engine engine = engine_with_fixture();
  // Without the kept values the texts would go out as they stand: the needles matter.
  for (std::string_view secret : {kStreamKey, kObsPassword, kAccountSession, kTwitchLogin}) {
    ASSERT_NE(diagnostics::redact_secrets(secret, {}, {}).find(secret), std::string::npos) << secret;
  }

  for (const bool for_archive : {false, true}) {
    auto gathered = gather(engine, for_archive);
    ASSERT_TRUE(gathered) << gathered.error().text();
    for (std::string_view secret : {kStreamKey, kObsPassword, kAccountSession, kTwitchLogin}) {
      EXPECT_NE(std::find(gathered->secrets.begin(), gathered->secrets.end(), secret), gathered->secrets.end())
          << secret;
    }
    const std::vector<diagnostics::ArchiveAttachment> attachments = gathered->attachments;
    const std::string report = diagnostics::write_report_file(std::move(*gathered).finish());
    EXPECT_NE(report.find("crash-20261217.txt"), std::string::npos);
    if (for_archive) {
      EXPECT_EQ(attachments.size(), 3u);  // two logs and the crash file
    } else {
      EXPECT_TRUE(attachments.empty());
    }
    for (std::string_view secret : {kStreamKey, kObsPassword, kAccountSession, kTwitchLogin}) {
      EXPECT_EQ(report.find(secret), std::string::npos) << secret;
      for (const auto& a : attachments) EXPECT_EQ(a.content.find(secret), std::string::npos) << a.name << secret;
    }
  }
}

TEST_F(GatherDiagnostics, ReportMembersFromEngineAndDataFolder) {
  const Engine engine = engine_with_fixture();
  auto saved = [](store::Db& db) {
    golive::StreamHealthRecord older;
    older.id = "s1";
    older.started_at = 1000;
    golive::StreamHealthRecord newer;
    newer.id = "s2";
    newer.started_at = 2000;
    return store::save_stream_health(db, {older, newer});
  };
  ASSERT_TRUE(run(engine.with_db(std::move(saved))));
  golive::StreamHealthRecord running;
  running.id = "s1";
  running.started_at = 1000;
  running.live = true;
  *state_->running_stream_health.lock() = running;

  auto gathered = gather(engine, false);
  ASSERT_TRUE(gathered) << gathered.error().text();
  const auto& d = gathered->draft;
  EXPECT_GT(d.generated_at, 0);
  EXPECT_EQ(d.app, (diagnostics::AppInfo{"4.1.1", "linux", "x86_64", "release"}));
  EXPECT_FALSE(d.os.name.empty());
  ASSERT_EQ(d.last_streams.size(), 2u);
  EXPECT_EQ(d.last_streams[0].id, "s2");
  EXPECT_EQ(d.last_streams[1].id, "s1");
  EXPECT_TRUE(d.last_streams[1].live);
  EXPECT_TRUE(d.safe_mode);
  EXPECT_TRUE(d.unclean_exit);
  // Twitch before Kick; services other than the four platforms are left out.
  ASSERT_EQ(d.connectors.size(), 2u);
  EXPECT_EQ(d.connectors[0], (diagnostics::ConnectorReportEntry{Platform::Twitch, "connected", std::nullopt}));
  EXPECT_EQ(d.connectors[1], (diagnostics::ConnectorReportEntry{Platform::Kick, "error", "Sign in again"}));
  EXPECT_EQ(d.logs_included, (std::vector<std::string>{"logs/quorvel.1.log", "logs/quorvel.log"}));
  ASSERT_EQ(d.crashes.size(), 1u);
  EXPECT_FALSE(d.crashes[0].included_in_zip);
  EXPECT_TRUE(d.disk_free_mb.has_value());
  // Without a studio host: the default encoders, 48 kHz, no renderer or monitoring.
  ASSERT_EQ(d.encoders.size(), 2u);
  EXPECT_EQ(d.encoders[0].id, "ffmpeg_hardware");
  EXPECT_EQ(d.audio.studio_sample_rate_hz, 48000u);
  EXPECT_FALSE(d.audio.monitoring_device);
  EXPECT_FALSE(d.gpu.active_renderer);
}

TEST_F(GatherDiagnostics, StudioFiguresFillEncodersAndSound) {
  const Engine engine = engine_with_fixture();
  auto host = std::make_shared<testkit::FakeStudioHost>();
  host->set_answer<json::Value>(
      "engine_stats",
      *json::parse(R"({"renderer":"OpenGL","video_encoder":"obs_x264","sample_rate":44100,"monitoring":"Desk"})"));
  engine.set_studio_host(host);
  auto gathered = gather(engine, false);
  ASSERT_TRUE(gathered) << gathered.error().text();
  const auto& d = gathered->draft;
  EXPECT_EQ(d.gpu.active_renderer, "OpenGL");
  EXPECT_EQ(d.audio.studio_sample_rate_hz, 44100u);
  EXPECT_EQ(d.audio.monitoring_device, "Desk");
  ASSERT_EQ(d.encoders.size(), 2u);
  EXPECT_TRUE(d.encoders[1].selected);
}

TEST_F(GatherDiagnostics, NothingToFindIsNoFailure) {
  const Engine engine = make_engine();  // no logs, crashes or streams
  auto gathered = gather(engine, true);
  ASSERT_TRUE(gathered) << gathered.error().text();
  EXPECT_TRUE(gathered->draft.logs_included.empty());
  EXPECT_TRUE(gathered->draft.crashes.empty());
  std::vector<Platform> platforms;
  for (const auto& c : gathered->draft.connectors) platforms.push_back(c.platform);
  EXPECT_EQ(platforms, (std::vector<Platform>{Platform::Twitch, Platform::YouTube, Platform::Kick, Platform::Facebook}));
  EXPECT_TRUE(gathered->draft.last_streams.empty());
  EXPECT_TRUE(gathered->attachments.empty());
}

}  // namespace
}  // namespace qv::engine
