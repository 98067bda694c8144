#include "qv/core/health/stream_health.hpp"

#include <gtest/gtest.h>

#include "qv/json/write.hpp"

namespace qv::health {
namespace {

HealthSample at(std::uint64_t ms) {
  HealthSample s;
  s.at_ms = ms;
  return s;
}

TEST(StreamHealth, FirstSample) {
  struct Case {
    const char* what;
    HealthSample sample;
    std::uint8_t score;
    std::string verdict;
    std::optional<std::string> reason;
  };
  HealthSample reconnecting = at(1);
  reconnecting.reconnecting = true;
  HealthSample q97 = at(1);
  q97.quality = 97;
  HealthSample q98 = at(1);
  q98.quality = 98;
  HealthSample hot = at(1);
  hot.cpu = 95;
  HealthSample paused = at(1);
  paused.platform_paused = true;
  HealthSample counters = at(1);
  counters.engine_frames = 1000;
  counters.engine_lagged = 1000;
  const Case cases[] = {
      {"calm", at(1), 100, "great", std::nullopt},
      {"counters alone never count", counters, 100, "great", std::nullopt},
      {"reconnecting", reconnecting, 50, "shaky", "the stream is reconnecting"},
      {"quality 97", q97, 99, "great", "quality is at 97%"},
      {"quality 98 below one point", q98, 99, "great", std::nullopt},
      {"busy computer", hot, 90, "great", "the computer is nearly at its limit"},
      {"paused platform", paused, 80, "good", "a platform is paused"},
  };
  for (const Case& c : cases) {
    HealthWindow w;
    const StreamHealth h = score_stream_health(w, c.sample);
    EXPECT_EQ(h.score, c.score) << c.what;
    EXPECT_EQ(h.verdict, c.verdict) << c.what;
    EXPECT_EQ(h.reason, c.reason) << c.what;
    EXPECT_EQ(h.detail.has_value(), c.reason.has_value()) << c.what;
  }
}

TEST(StreamHealth, LagWithBusyEncoder) {
  HealthWindow w;
  HealthSample a = at(0);
  a.stream_bytes = 1;
  (void)score_stream_health(w, a);
  HealthSample b = at(10'000);
  b.engine_frames = 1000;
  b.engine_lagged = 50;  // 5%
  b.encoding_ms = 7'000;  // busy 70% of the time
  b.stream_bytes = 2;
  const StreamHealth h = score_stream_health(w, b);
  EXPECT_EQ(h.score, 80);
  EXPECT_EQ(h.verdict, "good");
  EXPECT_EQ(h.reason, "the encoder can't keep up");
  EXPECT_EQ(h.detail, "Lower the resolution or the frame rate.");
  EXPECT_DOUBLE_EQ(encoder_busy_share(w), 1.0);
  EXPECT_EQ(json::write_text(h), R"({"score":80,"verdict":"good","reason":"the encoder can't keep up","detail":"Lower the resolution or the frame rate."})");

  // The same lag with an idle encoder is the computer's.
  HealthWindow idle;
  a.encoding_ms = 0;
  b.encoding_ms = 1'000;
  (void)score_stream_health(idle, a);
  EXPECT_EQ(score_stream_health(idle, b).reason, "the computer is busy");
}

TEST(StreamHealth, StoppedSendingBeatsReconnecting) {
  HealthWindow w;
  HealthSample a = at(0);
  a.stream_bytes = 500;
  (void)score_stream_health(w, a);
  HealthSample b = at(6'000);
  b.stream_bytes = 500;
  b.engine_frames = 60;
  b.reconnecting = true;
  const StreamHealth h = score_stream_health(w, b);
  EXPECT_EQ(h.score, 0);
  EXPECT_EQ(h.verdict, "poor");
  EXPECT_EQ(h.reason, "the stream has stopped sending");

  // Inside 5 s the window is too short to tell.
  HealthWindow s;
  (void)score_stream_health(s, a);
  b.at_ms = 4'999;
  EXPECT_EQ(score_stream_health(s, b).reason, "the stream is reconnecting");
}

TEST(StreamHealth, WindowResetsAndSlides) {
  HealthWindow w;
  for (std::uint64_t i = 1; i <= 7; ++i) {
    HealthSample s = at(i * 1000);
    s.engine_frames = i * 100;
    (void)score_stream_health(w, s);
  }
  ASSERT_EQ(w.readings.size(), 6u);
  EXPECT_EQ(w.readings.front().at_ms, 2000u);
  HealthSample back = at(9000);
  back.engine_frames = 5;  // a new stream started
  (void)score_stream_health(w, back);
  EXPECT_EQ(w.readings.size(), 1u);
}

TEST(StreamHealth, DroppedAndLostFrames) {
  HealthWindow w;
  (void)score_stream_health(w, at(0));
  HealthSample b = at(10'000);
  b.stream_frames = 1000;
  b.stream_dropped = 20;   // 2%: 8 points
  b.platform_dropped = 500; // capped at 40
  b.engine_encoded = 100;
  b.engine_skipped = 1;    // 1%: 4 points
  const StreamHealth h = score_stream_health(w, b);
  EXPECT_EQ(h.score, 48);
  EXPECT_EQ(h.reason, "a platform is losing packets");
}

}  // namespace
}  // namespace qv::health
