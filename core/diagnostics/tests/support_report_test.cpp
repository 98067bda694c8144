// Finishing the support report: the kept streams, the likely causes and their ranking,
// the redaction of its texts, and the plain-text summary.
#include "qv/core/diagnostics/support_report.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qv/core/diagnostics/support_summary.hpp"
#include "qv/text/utf8.hpp"

namespace qv::diagnostics {
namespace {

const std::vector<std::string> kNone;

// Nothing remarkable: a hardware adapter, no encoders, no device listing, no streams.
SupportReportDraft quiet_draft() {
  SupportReportDraft d;
  d.generated_at = 1700000000000;
  d.app = {"4.1.1", "linux", "x86_64", "release"};
  d.os = {"Debian", "12", "Debian GNU/Linux 12", "6.1.0"};
  d.gpu.name = "Radeon RX 6600";
  return d;
}

golive::StreamHealthRecord stream(std::int64_t started_at) {
  golive::StreamHealthRecord s;
  s.id = "s" + std::to_string(started_at);
  s.started_at = started_at;
  return s;
}

golive::DestinationHealthSnapshot destination(std::string platform, std::string state) {
  golive::DestinationHealthSnapshot d;
  d.platform = std::move(platform);
  d.state = std::move(state);
  return d;
}

std::vector<std::string> codes(const std::vector<LikelyCause>& causes) {
  std::vector<std::string> out;
  for (const auto& c : causes) out.push_back(c.code);
  return out;
}

TEST(SupportReportFinish, KeepsTheNewestFiveStreamsInStableOrder) {
  auto d = quiet_draft();
  for (std::int64_t t : {3, 1, 7, 5, 2, 6, 4}) d.last_streams.push_back(stream(t));
  // The oldest stream is dropped before the causes look: its numbers raise nothing.
  d.last_streams[1].rendered_frames = 100;
  d.last_streams[1].skipped_frames = 90;
  auto r = SupportReport::finish(d, kNone, kNone);
  std::vector<std::int64_t> kept;
  for (const auto& s : r.last_streams) kept.push_back(s.started_at);
  EXPECT_EQ(kept, (std::vector<std::int64_t>{7, 6, 5, 4, 3}));
  EXPECT_TRUE(r.likely_causes.empty());

  auto tie = quiet_draft();
  tie.last_streams = {stream(5), stream(5), stream(9)};
  tie.last_streams[0].id = "first";
  tie.last_streams[1].id = "second";
  r = SupportReport::finish(tie, kNone, kNone);
  EXPECT_EQ(r.last_streams[1].id, "first");
  EXPECT_EQ(r.last_streams[2].id, "second");
}

TEST(LikelyCauses, RulesAndTheirTexts) {
  struct Case {
    const char* name;
    std::function<void(SupportReportDraft&)> change;
    std::vector<LikelyCause> expected;  // recommendation not compared
  };
  const auto one_stream = [](SupportReportDraft& d) -> golive::StreamHealthRecord& {
    d.last_streams.push_back(stream(1));
    return d.last_streams.back();
  };
  const Case cases[] = {
      {"nothing remarkable", [](auto&) {}, {}},
      {"disk 511",
       [](auto& d) { d.disk_free_mb = 511; },
       {{CauseSeverity::Critical, "disk_space_low", "Critically low free disk space (511 MB left)",
         "Recordings and crash dumps can fail when free space falls below 512 MB.", ""}}},
      {"disk 512",
       [](auto& d) { d.disk_free_mb = 512; },
       {{CauseSeverity::Warning, "disk_space_low", "Low free disk space (512 MB left)",
         "Less than 2 GB remains on the data/recording drive.", ""}}},
      {"disk 2048", [](auto& d) { d.disk_free_mb = 2048; }, {}},
      {"skipped 2.0%",
       [&](auto& d) {
         auto& s = one_stream(d);
         s.rendered_frames = 1000;
         s.skipped_frames = 20;
       },
       {{CauseSeverity::Warning, "stream_encoder_overload", "Video encoder skipped 2.0% of frames in a recent stream",
         "The encoder fell behind real time while encoding output frames.", ""}}},
      {"skipped 10.0%",
       [&](auto& d) {
         auto& s = one_stream(d);
         s.rendered_frames = 1000;
         s.skipped_frames = 100;
       },
       {{CauseSeverity::Critical, "stream_encoder_overload", "Video encoder skipped 10.0% of frames in a recent stream",
         "The encoder fell behind real time while encoding output frames.", ""}}},
      {"destination drops outweigh the stream's",
       [&](auto& d) {
         auto& s = one_stream(d);
         s.dropped_frames = 30;
         s.rendered_frames = 800;
         auto dest = destination("Twitch", "live");
         dest.dropped_frames = 50;
         dest.total_frames = 1000;
         s.destinations.push_back(dest);
       },
       {{CauseSeverity::Warning, "stream_network_drops", "Network instability or dropped frames in recent stream(s)",
         "5.0% network frame drops", ""}}},
      {"reconnects and failures",
       [&](auto& d) {
         auto& s = one_stream(d);
         auto a = destination("Kick", "failed");
         a.reconnects = 3;
         auto b = destination("Twitch", "failed");
         b.last_error = "timeout";
         s.destinations = {a, b};
       },
       {{CauseSeverity::Warning, "stream_network_drops", "Network instability or dropped frames in recent stream(s)",
         "3 reconnect(s); Kick: stream failed", ""}}},
      {"frame time within 1.15 budgets",
       [&](auto& d) {
         auto& s = one_stream(d);
         s.fps_target = 60;
         s.frame_ms = 19.0;
       },
       {}},
      {"frame time over",
       [&](auto& d) {
         auto& s = one_stream(d);
         s.fps_target = 60;
         s.frame_ms = 19.2;
       },
       {{CauseSeverity::Warning, "stream_render_lag", "GPU compositor lagged behind canvas frame rate",
         "Render lag reached 0.0% and frame draw time hit 19.2 ms (target budget 16.7 ms).", ""}}},
      {"lag only",
       [&](auto& d) {
         auto& s = one_stream(d);
         s.rendered_frames = 200;
         s.lagged_frames = 5;
       },
       {{CauseSeverity::Warning, "stream_render_lag", "GPU compositor lagged behind canvas frame rate",
         "Compositor lagged 2.5% of frames in a recent stream.", ""}}},
      {"nothing rendered",
       [&](auto& d) {
         auto& s = one_stream(d);
         s.skipped_frames = 50;
         s.lagged_frames = 50;
       },
       {}},
      {"blank adapter name",
       [](auto& d) { d.gpu.name = "   "; },
       {{CauseSeverity::Critical, "gpu_software_fallback", "Hardware GPU compositing is unavailable",
         "No hardware graphics adapter reported", ""}}},
      {"software adapter",
       [](auto& d) {
         d.gpu.name = "llvmpipe";
         d.gpu.is_software = true;
         d.gpu.device_type = "Cpu";
       },
       {{CauseSeverity::Critical, "gpu_software_fallback", "Hardware GPU compositing is unavailable",
         "Adapter 'llvmpipe' is running in software mode (Cpu)", ""}}},
      {"x264 chosen, no encoders listed", [](auto& d) { d.selected_encoder = "obs_x264"; }, {}},
      {"only software encoders",
       [](auto& d) {
         d.selected_encoder = "obs_x264";
         d.encoders = {{"H.264", false, "obs_x264", "x264", true}};
       },
       {{CauseSeverity::Warning, "no_hardware_encoder", "No hardware video encoder detected",
         "Only CPU software encoding (x264) is currently listed.", ""}}},
      {"sample rates",
       [](auto& d) {
         d.audio.studio_sample_rate_hz = 48000;
         d.audio.devices = {{"input", "Mic", true, 44100, {}, std::nullopt},
                            {"output", "Speakers", false, std::nullopt, {}, std::nullopt},
                            {"output", "HDMI", false, 48000, {}, std::nullopt}};
       },
       {{CauseSeverity::Warning, "audio_sample_rate_mismatch",
         "Audio device sample rate differs from Quorvel's 48000 Hz mix", "Mismatched devices: Mic (input at 44100 Hz)",
         ""}}},
      {"studio rate unknown",
       [](auto& d) {
         d.audio.devices = {{"input", "Mic", true, 44100, {}, std::nullopt}};
       },
       {}},
      {"no capture device",
       [](auto& d) {
         d.audio.enumeration_supported = true;
         d.audio.devices = {{"output", "Speakers", true, std::nullopt, {}, std::nullopt}};
       },
       {{CauseSeverity::Info, "no_audio_input", "No microphone / audio input devices detected",
         "Audio input device enumeration returned no active capture hardware.", ""}}},
      {"log lines",
       [](auto& d) {
         d.recent_log_errors = {"a", "b", "c", "d", "e"};
       },
       {{CauseSeverity::Warning, "recent_log_errors", "5 error line(s) found in recent application logs", "e | d | c",
         ""}}},
      {"connections",
       [](auto& d) {
         d.connectors = {{Platform::Twitch, "sign_in_needed", "token expired"},
                         {Platform::YouTube, "connected", std::nullopt},
                         {Platform::Kick, "error", std::nullopt}};
       },
       {{CauseSeverity::Warning, "connector_auth_issue", "One or more platform connections need attention",
         "Twitch (sign_in_needed: token expired); Kick (error)", ""}}},
      {"safe mode after an unclean exit",
       [](auto& d) {
         d.safe_mode = true;
         d.unclean_exit = true;
       },
       {{CauseSeverity::Warning, "unclean_exit_safe_mode", "Quorvel is running in Safe Mode",
         "Startup detected a leftover running marker from an unclean shutdown.", ""}}},
  };
  for (const auto& c : cases) {
    auto d = quiet_draft();
    c.change(d);
    auto causes = find_likely_causes(d);
    for (auto& cause : causes) cause.recommendation.clear();
    EXPECT_EQ(causes, c.expected) << c.name;
  }
}

TEST(LikelyCauses, RankedBySeverityThenCode) {
  auto d = quiet_draft();
  d.encoders = {{"H.264", false, "obs_x264", "x264", true}, {"H.264", true, "nvenc", "NVENC", false}};
  d.crashes = {{"b.dmp", 2, 10, "minidump", false, std::nullopt}, {"a.log", 1, 5, "log", false, std::nullopt}};
  d.connectors = {{Platform::Kick, "reconnecting", std::nullopt}};
  const auto causes = find_likely_causes(d);
  EXPECT_EQ(codes(causes),
            (std::vector<std::string>{"crash_dumps_present", "connector_auth_issue", "software_encoder_selected"}));
  EXPECT_EQ(causes[0].title, "2 crash dump(s) found on disk");
  EXPECT_EQ(causes[0].detail, "Most recent crash artifact: b.dmp");
}

TEST(LikelyCauses, LongLogDetailIsCutAtACharacter) {
  auto d = quiet_draft();
  d.recent_log_errors = {std::string(200, 'x'), std::string(100, 'y'), "\u00e9" + std::string(150, 'z')};
  const auto causes = find_likely_causes(d);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(char_count(causes[0].detail), 240u);
  EXPECT_TRUE(causes[0].detail.starts_with("\u00e9zz"));
  EXPECT_TRUE(causes[0].detail.ends_with("yy\u2026"));
}

TEST(SupportReportFinish, RedactsFreeTextsOnly) {
  const std::vector<std::string> secrets = {"hunter2-secret"};
  auto d = quiet_draft();
  d.crashes = {{"crash-hunter2-secret.log", std::nullopt, 3, "log", true, std::nullopt}};
  auto s = stream(1);
  auto dest = destination("Twitch", "failed");
  dest.last_error = "rejected key hunter2-secret";
  s.destinations.push_back(dest);
  d.last_streams.push_back(s);
  d.app.build_mode = "hunter2-secret";  // the program's own texts are never touched
  d.os.kernel_version = "6.1 /home/alice/x";
  const auto r = SupportReport::finish(d, secrets, kNone);
  EXPECT_EQ(r.crashes[0].filename, "crash-[REDACTED].log");
  EXPECT_EQ(r.last_streams[0].destinations[0].last_error, "rejected key [REDACTED]");
  EXPECT_EQ(r.os.kernel_version, "6.1 /home/[REDACTED_USER]/x");
  EXPECT_EQ(r.app.build_mode, "hunter2-secret");
  EXPECT_EQ(codes(r.likely_causes), (std::vector<std::string>{"crash_dumps_present", "stream_network_drops"}));
  EXPECT_EQ(r.likely_causes[0].detail, "Most recent crash artifact: crash-[REDACTED].log");
  EXPECT_EQ(r.likely_causes[1].detail, "Twitch: rejected key [REDACTED]");
}

TEST(SupportSummary, EmptyReport) {
  SupportReport r;
  r.generated_at = 42;
  r.app = {"4.1.1", "linux", "x86_64", "release"};
  r.os = {"Debian", "12", "Debian 12", "6.1"};
  r.audio.enumeration_supported = true;
  EXPECT_EQ(render_support_summary(r, kNone, kNone),
            "QUORVEL SUPPORT REPORT\n"
            "Generated (unix ms): 42\n"
            "\n=== LIKELY CAUSES ===\n"
            "No obvious issues detected across recent streams, encoders, audio, and logs.\n"
            "\n=== APP & OS VERSIONS ===\n"
            "App: Quorvel 4.1.1 (linux-x86_64, release)\n"
            "OS: Debian 12 (Debian 12) | Kernel: 6.1\n"
            "Safe mode: false | Unclean previous exit: false | Free disk: unknown\n"
            "\n=== GPU & ENCODERS ===\n"
            "GPU: unavailable | Backend:  | Type:  | Software: false\n"
            "Encoders: none detected\n"
            "\n=== AUDIO DEVICES & SAMPLE RATES ===\n"
            "Studio sample rate: 0 Hz | Monitoring: default\n"
            "Audio devices: none reported\n"
            "\n=== LAST 5 STREAMS HEALTH ===\n"
            "No stream health records recorded yet.\n"
            "\n=== CRASH DUMPS ===\n"
            "No crash dumps present.\n"
            "\n=== LOG FILES INCLUDED ===\n"
            "None\n");
}

TEST(SupportSummary, FullReportLines) {
  SupportReport r;
  r.likely_causes = {{CauseSeverity::Critical, "disk_space_low", "Low", "Little left", "Free some"}};
  r.disk_free_mb = 300;
  r.gpu = {"RTX", "vulkan", "DiscreteGpu", "nvidia", "535", false, "wgpu"};
  r.encoders = {{"H.264", true, "nvenc", "NVENC", true}, {"H.264", false, "obs_x264", "x264", false}};
  r.audio.studio_sample_rate_hz = 48000;
  r.audio.monitoring_device = "Headset";
  r.audio.enumeration_supported = true;
  r.audio.devices = {{"input", "Mic", true, 48000, {44100, 48000}, 2}, {"input", "Mic", true, {}, {}, {}}};
  auto s = stream(7);
  s.duration_s = 60;
  s.canvas = "1920x1080";
  s.fps_target = 60;
  s.frame_ms = 16.666;
  s.cpu_pct = 5;
  auto dest = destination("twitch", "failed");
  dest.target = "chan";
  dest.kbps = 6000;
  dest.last_error = "auth refused for live_123456789abc";
  s.destinations.push_back(dest);
  r.last_streams.push_back(s);
  r.crashes = {{"a.dmp", 1, 10, "minidump", true, std::nullopt}};
  r.logs_included = {"logs/quorvel.log"};
  const auto text = render_support_summary(r, kNone, kNone);
  for (const char* line :
       {"1. [CRITICAL] Low (disk_space_low)\n   Detail: Little left\n   Action: Free some\n", "| Free disk: 300 MB\n",
        "GPU: RTX | Backend: vulkan | Type: DiscreteGpu | Software: false\nGPU Driver: nvidia 535\n"
        "Studio Renderer: wgpu\n- NVENC (nvenc, H.264, hardware) [SELECTED]\n- x264 (obs_x264, H.264, software)\n",
        "Studio sample rate: 48000 Hz | Monitoring: Headset\n",
        "- [input] Mic [default]: 48000 Hz, 2 ch [supported: 44100, 48000 Hz]\n",
        "- [input] Mic [default]: unknown Hz\n",
        "1. Stream s7 (started 7, duration 60s, live=false, unclean_end=false) []\n",
        "   Video: 1920x1080@60fps encoder=unknown frame_ms=16.7 avg_fps=0.0 | dropped=0 skipped=0 lagged=0/0 | "
        "CPU 5.0% RAM 0MB\n",
        "   Dest twitch (chan): state=failed 6000 kbps dropped=0/0 reconnects=0 error=auth refused for [REDACTED]\n",
        "- a.dmp (10 bytes, kind=minidump, included=true)\n", "=== LOG FILES INCLUDED ===\n- logs/quorvel.log\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
  }
}

TEST(SupportSummary, KnownSecretJoinedByTheLayoutIsRemoved) {
  SupportReport r;
  auto s = stream(1);
  auto dest = destination("kick", "failed");
  dest.last_error = "pw9!";
  s.destinations.push_back(dest);
  r.last_streams.push_back(s);
  const auto text = render_support_summary(r, {"error=pw9!"}, kNone);
  EXPECT_EQ(text.find("pw9!"), std::string::npos);
  EXPECT_NE(text.find("reconnects=0 [REDACTED]\n"), std::string::npos);
}

}  // namespace
}  // namespace qv::diagnostics
