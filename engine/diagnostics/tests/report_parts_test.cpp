// What a support report is built from that needs no engine: personal words, secrets from
// the keychain and OBS's settings, the streams' order, the studio's figures and the 30-second
// reuse of the system facts.
#include <gtest/gtest.h>

#include <map>

#include "qv/engine/diagnostics/gather_diagnostics.hpp"
#include "qv/engine/diagnostics/report_needles.hpp"
#include "qv/engine/diagnostics/system_info_snapshot.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/json/parse.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine {
namespace {

using Words = std::vector<std::string>;

TEST(PersonalWords, FromEnvironmentAndDataFolder) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string data_dir;
    Words expected;
  };
  const Case cases[] = {
      {{{"USER", "maria"}, {"LOGNAME", "maria"}}, "/home/maria/.local/share/quorvel", {"maria"}},
      {{{"USER", "jo"}, {"USERNAME", "Al"}}, "/HOME/jo/quorvel", {}},  // too short
      {{}, "/Users/Kim.Lee/Library/Quorvel", {"Kim.Lee"}},
      {{}, "C:\\Users\\Dana\\AppData\\Quorvel", {"Dana"}},
      {{{"USERNAME", "svc-stream"}}, "/var/lib/quorvel", {"svc-stream"}},
      {{{"USER", "ana"}}, "/home/bob", {"ana", "bob"}},
  };
  for (const auto& c : cases) {
    const auto env = [&c](const char* name) -> std::optional<std::string> {
      const auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(redact_personal_paths(c.data_dir, env), c.expected) << c.data_dir;
  }
}

TEST(ReportSecrets, FromKeychainEntriesAndObsSettings) {
  testkit::TempDir dir;
  MemorySecrets keychain;
  struct Entry {
    const char* name;
    const char* text;
  };
  const Entry entries[] = {
      {"twitch-tokens", R"({"access":"tw-access-1","refresh":"tw-refresh-2","scopes":["chat","bits"],"n":42})"},
      {"obs-password", "  hunter22  "},
      {"discord-webhook", "abc"},                    // too short
      {"cloud-backup-key", "123456789"},             // digits alone still count as text
      {"guest-invites", R"(["invite-one","x"])"},
      {"golive_dest_yt", "stream-key-yt"},
      {"golive_dest_other", "not-a-listed-destination"},
      {"unrelated-entry", "never-searched"},
  };
  for (const auto& e : entries) ASSERT_TRUE(keychain.set(e.name, e.text).has_value());
  const auto obs = dir.write("obs/config.json", R"({"server_enabled":true,"server_password":"obs-ws-pass"})");
  const auto obs_without = dir.write("flatpak/config.json", R"({"server_enabled":true})");
  const auto broken = dir.write("broken/config.json", "{not json");

  auto secrets = collect_report_secrets(keychain, {"yt"}, {obs, obs_without, broken, dir / "missing.json"});
  std::sort(secrets.begin(), secrets.end());
  const Words expected = {"123456789",   "bits",          "chat",        "hunter22",   "invite-one",
                          "obs-ws-pass", "stream-key-yt", "tw-access-1", "tw-refresh-2"};
  EXPECT_EQ(secrets, expected);
}

golive::StreamHealthRecord stream(std::string id, std::int64_t started_at, bool live = false) {
  golive::StreamHealthRecord r;
  r.id = std::move(id);
  r.started_at = started_at;
  r.live = live;
  return r;
}

std::string ids(const std::vector<golive::StreamHealthRecord>& list) {
  std::string out;
  for (const auto& r : list) out += r.id + (r.live ? "*" : "") + " ";
  return out;
}

TEST(ReportStreams, NewestFirstWithTheRunningStream) {
  const std::vector<golive::StreamHealthRecord> five = {stream("a", 10), stream("b", 50), stream("c", 30),
                                                        stream("d", 30), stream("e", 20)};
  struct Case {
    const char* what;
    std::vector<golive::StreamHealthRecord> saved;
    std::optional<golive::StreamHealthRecord> running;
    std::string expected;
  };
  const Case cases[] = {
      {"saved only; equal times by id in reverse", five, std::nullopt, "b d c e a "},
      {"running and saved: listed once in the saved place", five, stream("c", 30, true), "b d c* e a "},
      {"running not saved: first, the oldest goes", five, stream("n", 60, true), "n* b d c e "},
      {"nothing saved", {}, stream("n", 60, true), "n* "},
      {"more than five saved", {stream("1", 1), stream("2", 2), stream("3", 3), stream("4", 4), stream("5", 5),
                                stream("6", 6)}, std::nullopt, "6 5 4 3 2 "},
  };
  for (const auto& c : cases) EXPECT_EQ(ids(report_streams(c.saved, c.running)), c.expected) << c.what;
}

TEST(StudioFigures, EncodersRendererAndSound) {
  struct Case {
    const char* what;
    std::optional<std::string> figures;  // JSON text; none without a studio
    std::string encoders;                // "id(selected)" list
    std::uint32_t sample_rate;
    std::optional<std::string> monitoring;
    std::optional<std::string> renderer;
  };
  const Case cases[] = {
      {"no studio", std::nullopt, "ffmpeg_hardware obs_x264 ", 48000, std::nullopt, std::nullopt},
      {"defaults with the selected one marked", R"({"video_encoder":"obs_x264","sample_rate":44100})",
       "ffmpeg_hardware obs_x264* ", 44100, std::nullopt, std::nullopt},
      {"listed until the first bad entry",
       R"({"encoders":[{"id":"nvenc","label":"NVENC","hardware":true,"codec":"H.264"},
                       {"id":"x","label":"X","hardware":"yes","codec":"H.264"},
                       {"id":"y","label":"Y","hardware":false,"codec":"HEVC"}],
           "video_encoder":"nvenc","renderer":"Vulkan","monitoring":"Headphones","sample_rate":-1})",
       "nvenc* ", 48000, "Headphones", "Vulkan"},
      {"a bad first entry gives none", R"({"encoders":[7],"sample_rate":48000.0})", "", 48000, std::nullopt,
       std::nullopt},
      {"an empty list gives the defaults", R"({"encoders":[],"renderer":3})", "ffmpeg_hardware obs_x264 ", 48000,
       std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<json::Value> figures;
    if (c.figures) figures = *json::parse(*c.figures);
    diagnostics::SupportReportDraft draft;
    apply_studio_figures(draft, figures);
    std::string listed;
    for (const auto& e : draft.encoders) listed += e.id + (e.selected ? "* " : " ");
    EXPECT_EQ(listed, c.encoders) << c.what;
    EXPECT_EQ(draft.audio.studio_sample_rate_hz, c.sample_rate) << c.what;
    EXPECT_EQ(draft.audio.monitoring_device, c.monitoring) << c.what;
    EXPECT_EQ(draft.gpu.active_renderer, c.renderer) << c.what;
  }
  diagnostics::SupportReportDraft draft;
  apply_studio_figures(draft, std::nullopt);
  EXPECT_EQ(draft.encoders[0].label, "Hardware (NVENC, AMF or Quick Sync)");
  EXPECT_TRUE(draft.encoders[0].hardware);
  EXPECT_EQ(draft.encoders[1].label, "x264");
  EXPECT_FALSE(draft.encoders[1].hardware);
  EXPECT_EQ(draft.encoders[1].codec, "H.264");
}

TEST(SystemInfo, FactsAreReusedForThirtySeconds) {
  int probes = 0;
  auto clock = std::chrono::steady_clock::time_point{};
  SystemInfoSnapshot snapshot(
      [&probes] {
        SystemFacts f;
        f.os.name = "probe " + std::to_string(++probes);
        return f;
      },
      [&clock] { return clock; });
  EXPECT_EQ(snapshot.facts().os.name, "probe 1");
  clock += std::chrono::seconds(29);
  EXPECT_EQ(snapshot.facts().os.name, "probe 1");
  clock += std::chrono::seconds(1);
  EXPECT_EQ(snapshot.facts().os.name, "probe 2");
  EXPECT_EQ(snapshot.facts().os.name, "probe 2");
  EXPECT_FALSE(probe_os_facts().os.name.empty());
}

TEST(SystemInfo, SoftwareAdapters) {
  struct Case {
    const char* device_type;
    const char* name;
    bool software;
  };
  const Case cases[] = {
      {"Cpu", "Some adapter", true},
      {"DiscreteGpu", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"VirtualGpu", "Google SwiftShader", true},
      {"Other", "softpipe", true},
      {"Other", "Microsoft Basic Render Driver", true},
      {"DiscreteGpu", "NVIDIA GeForce RTX 3070", false},
      {"IntegratedGpu", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_software_adapter(c.device_type, c.name), c.software) << c.name;
}

}  // namespace
}  // namespace qv::engine
