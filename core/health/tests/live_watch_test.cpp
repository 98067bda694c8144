#include "qv/core/health/live_watch.hpp"

#include <gtest/gtest.h>

#include "qv/json/write.hpp"

namespace qv::health {
namespace {

// "id|message|cleared" per finding, compact enough to compare whole lists.
std::vector<std::string> brief(const std::vector<LiveAlert>& alerts) {
  std::vector<std::string> out;
  for (const LiveAlert& a : alerts) out.push_back(a.id + "|" + a.level + "|" + a.message + (a.cleared ? "|cleared" : ""));
  return out;
}

using Lines = std::vector<std::string>;

struct Watch {
  LiveWatchMemory memory;
  LiveWatchConfig config;
  Lines at(std::int64_t s, LiveWatchReading r) {
    r.now_ms = s * 1000;
    return brief(evaluate_live_watch(memory, config, r));
  }
};

TEST(LiveWatch, ShowMicWithoutSound) {
  Watch w;
  LiveWatchReading r;
  r.show_mics = {{"Desk", -70}};
  for (int s = 0; s < 120; s += 10) EXPECT_EQ(w.at(s, r), Lines{}) << s;
  EXPECT_EQ(w.at(120, r), (Lines{"mic:Desk|error|Desk has no sound (2 min)"}));
  EXPECT_EQ(w.at(130, r), Lines{});  // not sent again while open
  r.show_mics[0].level_db = -50;
  EXPECT_EQ(w.at(140, r), (Lines{"mic:Desk|error|Desk hears you again.|cleared"}));
  w.config.mic_silent_s = 0;
  r.show_mics[0].level_db = -70;
  EXPECT_EQ(w.at(1000, r), Lines{});
}

TEST(LiveWatch, Cameras) {
  Watch w;
  LiveWatchReading r;
  r.cameras = {{"Cam", true, 1}};
  EXPECT_EQ(w.at(0, r), Lines{});
  r.cameras[0].black = false;
  EXPECT_EQ(w.at(5, r), Lines{});  // black and back within 10 s
  r.cameras[0].black = true;
  EXPECT_EQ(w.at(6, r), Lines{});
  EXPECT_EQ(w.at(16, r), (Lines{"camera:Cam:black|error|Cam is black (10 s)"}));
  EXPECT_EQ(w.at(60, r), Lines{});  // black is never frozen, though the picture did not change
  r.cameras[0].black = false;
  r.cameras[0].signature = 2;
  EXPECT_EQ(w.at(61, r), (Lines{"camera:Cam:black|error|Cam has a picture again.|cleared"}));
  EXPECT_EQ(w.at(90, r), Lines{});
  EXPECT_EQ(w.at(91, r), (Lines{"camera:Cam:frozen|warn|Cam looks frozen (30 s)"}));
  r.cameras[0].signature = 3;
  EXPECT_EQ(w.at(92, r), (Lines{"camera:Cam:frozen|warn|Cam is moving again.|cleared"}));
}

TEST(LiveWatch, Destinations) {
  Watch w;
  LiveWatchReading r;
  r.destinations = {{"Twitch", false}};
  EXPECT_EQ(w.at(0, r), Lines{});
  EXPECT_EQ(w.at(30, r), (Lines{"destination:Twitch|error|Twitch isn't getting your stream (30 s)"}));
  r.destinations[0].receiving = true;
  EXPECT_EQ(w.at(31, r), (Lines{"destination:Twitch|error|Twitch is getting your stream again.|cleared"}));
  r.destinations[0].receiving = false;
  EXPECT_EQ(w.at(40, r), Lines{});  // the timer restarted
  EXPECT_EQ(w.at(61, r).size(), 1u);
}

MicReading mic(std::string name, float input_peak, bool muted = true) {
  MicReading m;
  m.name = std::move(name);
  m.input_peak_db = input_peak;
  m.peak_db = muted ? -100 : input_peak;
  m.magnitude_db = m.peak_db;
  m.muted = muted;
  m.listed = true;
  return m;
}

TEST(LiveWatch, TalkingIntoMutedMic) {
  Watch w;
  LiveWatchReading talk;
  talk.mics = {mic("Mic", -20)};
  LiveWatchReading hush;
  hush.mics = {mic("Mic", -70)};
  EXPECT_EQ(w.at(0, talk), Lines{});
  const std::vector<LiveAlert> raised = evaluate_live_watch(w.memory, w.config, [&] {
    auto r = talk;
    r.now_ms = 1000;
    return r;
  }());
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(json::write_text(raised[0]),
            R"({"id":"mic:muted:Mic","level":"warn","message":"You're talking but Mic is muted.","detail":"Nobody hears you. Unmute it, or you're using another mic on purpose.","cleared":false,"source":"Mic","action":"unmute","dismiss":"muted_on_purpose"})");
  for (int s = 2; s <= 5; ++s) EXPECT_EQ(w.at(s, hush), Lines{}) << s;
  EXPECT_EQ(w.at(6, hush), (Lines{"mic:muted:Mic|warn|Mic is on.|cleared"}));
  // Still muted: a new warning needs ten minutes.
  EXPECT_EQ(w.at(7, talk), Lines{});
  EXPECT_EQ(w.at(8, talk), Lines{});
  EXPECT_EQ(w.at(605, talk), Lines{});
  EXPECT_EQ(w.at(606, talk), (Lines{"mic:muted:Mic|warn|You're talking but Mic is muted."}));

  // A turned-down fader offers no unmute.
  Watch d;
  LiveWatchReading fader;
  fader.mics = {mic("Mic", -20, false)};
  fader.mics[0].volume_db = -60;
  EXPECT_EQ(d.at(0, fader), Lines{});
  EXPECT_EQ(d.at(1, fader), (Lines{"mic:muted:Mic|warn|You're talking but Mic is turned all the way down."}));
  EXPECT_FALSE(d.memory.mic_memory.at("Mic").muted_warning_cleared_at);
}

TEST(LiveWatch, MutedWarningIsSuppressed) {
  struct Case {
    const char* what;
    LiveWatchReading reading;
    std::set<std::string> dismissed;
  };
  LiveWatchReading other;
  other.mics = {mic("Mic", -20), mic("Headset", -20, false)};
  LiveWatchReading fixed;
  fixed.mics = {mic("Mic", -20)};
  fixed.on_fixed_scene = true;
  LiveWatchReading gated;
  gated.mics = {mic("Mic", -20)};
  gated.mics[0].gated = true;
  LiveWatchReading silenced;
  silenced.mics = {mic("Mic", -20)};
  const Case cases[] = {
      {"another live mic", other, {}},
      {"fixed scene", fixed, {}},
      {"closed gate", gated, {}},
      {"silenced", silenced, {"mic:muted:Mic"}},
  };
  for (const Case& c : cases) {
    Watch w;
    w.memory.dismissed = c.dismissed;
    for (int s = 0; s < 5; ++s) EXPECT_EQ(w.at(s, c.reading), Lines{}) << c.what;
  }
}

TEST(LiveWatch, SilencingMicFindings) {
  Watch w;
  LiveWatchReading talk;
  talk.mics = {mic("Mic", -20)};
  (void)w.at(0, talk);
  ASSERT_EQ(w.at(1, talk).size(), 1u);
  EXPECT_FALSE(silence_live_watch(w.memory, "scene:empty").accepted);
  const SilenceResult r = silence_live_watch(w.memory, "mic:muted:Mic");
  EXPECT_TRUE(r.accepted);
  ASSERT_TRUE(r.cleared);
  EXPECT_EQ(brief({*r.cleared}), (Lines{"mic:muted:Mic|warn|Silenced for this stream.|cleared"}));
  for (int s = 2; s < 10; ++s) EXPECT_EQ(w.at(s, talk), Lines{});
  const SilenceResult again = silence_live_watch(w.memory, "mic:muted:Mic");
  EXPECT_TRUE(again.accepted);
  EXPECT_FALSE(again.cleared);
}

TEST(LiveWatch, SilentMic) {
  Watch w;
  w.config.mic_silent_s = 10;  // the floor of 30 s applies
  LiveWatchReading r;
  r.mics = {mic("Usb", -95, false)};
  r.mics[0].listed = false;
  EXPECT_EQ(w.at(0, r), Lines{});
  EXPECT_EQ(w.at(29, r), Lines{});
  EXPECT_EQ(w.at(30, r), (Lines{"mic:silent:Usb|error|No sound from Usb."}));
  r.mics[0].input_peak_db = -70;
  EXPECT_EQ(w.at(31, r), Lines{});
  EXPECT_EQ(w.at(32, r), Lines{});
  EXPECT_EQ(w.at(33, r), (Lines{"mic:silent:Usb|warn|Usb hears you again.|cleared"}));

  Watch listed;
  r.mics[0].listed = true;
  r.mics[0].input_peak_db = -95;
  for (int s = 0; s < 100; s += 10) EXPECT_EQ(listed.at(s, r), Lines{});
}

TEST(LiveWatch, QuietVoice) {
  Watch w;
  LiveWatchReading r;
  MicReading m = mic("Mic", -35, false);
  m.speech = true;
  r.mics = {m};
  Lines got;
  for (int s = 0; s <= 45; s += 3) got = w.at(s, r);
  EXPECT_EQ(got, (Lines{"mic:quiet:Mic|warn|Mic sounds quiet."}));
  // Loud speech for a minute withdraws it.
  r.mics[0].peak_db = -10;
  r.mics[0].input_peak_db = -10;
  Lines all;
  for (int s = 48; s <= 120; s += 3) {
    for (auto& line : w.at(s, r)) all.push_back(line);
  }
  EXPECT_EQ(all, (Lines{"mic:quiet:Mic|warn|Your voice is loud enough now.|cleared"}));

  // An open finding stays through a short window and withdraws when the samples go.
  Watch open;
  open.memory.active.insert("mic:quiet:Mic");
  r.mics[0].peak_db = -35;
  EXPECT_EQ(open.at(0, r), Lines{});
  r.mics[0].muted = true;
  EXPECT_EQ(open.at(3, r), (Lines{"mic:quiet:Mic|warn|Your voice is loud enough now.|cleared"}));
}

TEST(LiveWatch, ClosedGatePausesTheQuietTest) {
  Watch w;
  LiveWatchReading r;
  MicReading m = mic("Mic", -35, false);
  m.speech = true;
  r.mics = {m};
  Lines got;
  for (int s = 0; s <= 45; s += 3) got = w.at(s, r);
  ASSERT_EQ(got.size(), 1u);  // the quiet finding is open
  r.mics[0].gated = true;
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(w.at(45 + i, r), Lines{}) << i;
  EXPECT_FALSE(w.memory.mic_memory.at("Mic").samples.empty());
  EXPECT_EQ(w.at(60, r), (Lines{"mic:quiet:Mic|warn|Your voice is loud enough now.|cleared"}));
  EXPECT_TRUE(w.memory.mic_memory.at("Mic").samples.empty());
}

TEST(LiveWatch, BlankScene) {
  Watch w;
  LiveWatchReading r;
  r.scene_on_air = "Main";
  r.scene_blank = true;
  EXPECT_EQ(w.at(0, r), Lines{});
  EXPECT_EQ(w.at(4, r), Lines{});
  EXPECT_EQ(w.at(5, r), (Lines{"scene:empty|error|\"Main\" has no picture: viewers see black."}));
  r.program_black = true;
  EXPECT_EQ(w.at(6, r), (Lines{"scene:empty|warn|Your scene has a picture again.|cleared"}));
  r.program_black = false;
  EXPECT_EQ(w.at(7, r), Lines{});
  EXPECT_EQ(w.at(11, r), Lines{});
}

TEST(LiveWatch, GoneDevicesAndReset) {
  Watch w;
  LiveWatchReading r;
  r.destinations = {{"b", false}, {"a", false}};
  r.cameras = {{"Cam", true, 1}};
  EXPECT_EQ(w.at(0, r), Lines{});
  EXPECT_EQ(w.at(30, r).size(), 3u);
  LiveWatchReading only_a;
  only_a.destinations = {{"a", true}};
  EXPECT_EQ(w.at(31, only_a), (Lines{"destination:a|error|a is getting your stream again.|cleared",
                                     "camera:Cam:black|warn|That's no longer watched.|cleared",
                                     "destination:b|warn|That's no longer watched.|cleared"}));
  EXPECT_TRUE(w.memory.camera_black_since.empty());

  // Off: nothing, even with findings open.
  only_a.destinations[0].receiving = false;
  EXPECT_EQ(w.at(100, only_a).size(), 1u);
  w.config.on = false;
  only_a.destinations.clear();
  EXPECT_EQ(w.at(200, only_a), Lines{});
  w.memory.dismissed.insert("mic:quiet:x");
  EXPECT_EQ(brief(clear_live_watch(w.memory)), (Lines{"destination:a|warn|That's no longer watched.|cleared"}));
  EXPECT_TRUE(w.memory.active.empty());
  EXPECT_TRUE(w.memory.dismissed.empty());
}

}  // namespace
}  // namespace qv::health
