#include "qv/core/health/stream_health.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::health {
namespace {

std::uint64_t growth(std::uint64_t from, std::uint64_t to) { return to > from ? to - from : 0; }

struct Problem {
  std::string reason;
  double penalty = 0;
  std::string_view hint;
};

double share_penalty(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return 0;
  const double s = std::min(static_cast<double>(part) / static_cast<double>(whole), 1.0);
  return std::min(s * 400.0, 40.0);
}

std::string verdict_of(int score) {
  if (score >= 90) return "great";
  if (score >= 75) return "good";
  if (score >= 50) return "shaky";
  return "poor";
}

}  // namespace

double encoder_busy_share(const HealthWindow& window) {
  std::uint64_t all = 0;
  std::uint64_t encoder = 0;
  for (std::size_t i = 1; i < window.readings.size(); ++i) {
    const HealthSample& a = window.readings[i - 1];
    const HealthSample& b = window.readings[i];
    const std::uint64_t lagged = growth(a.engine_lagged, b.engine_lagged);
    if (b.at_ms > a.at_ms) {
      const double busy = std::min(static_cast<double>(growth(a.encoding_ms, b.encoding_ms)) /
                                       static_cast<double>(b.at_ms - a.at_ms),
                                   1.0);
      if (busy > 0.6) encoder += lagged;
    }
    all += lagged;
  }
  if (all == 0) return 0;
  return std::min(static_cast<double>(encoder) / static_cast<double>(all), 1.0);
}

StreamHealth score_stream_health(HealthWindow& window, const HealthSample& s) {
  auto& w = window.readings;
  if (!w.empty() && (s.engine_frames < w.back().engine_frames || s.stream_frames < w.back().stream_frames)) w.clear();
  w.push_back(s);
  while (w.size() > kHealthWindowMax) w.pop_front();

  const HealthSample& old = w.front();
  const std::uint64_t d_frames = growth(old.engine_frames, s.engine_frames);
  const std::uint64_t d_lagged = growth(old.engine_lagged, s.engine_lagged);
  const std::uint64_t d_encoded = growth(old.engine_encoded, s.engine_encoded);
  const std::uint64_t d_skipped = growth(old.engine_skipped, s.engine_skipped);
  const std::uint64_t d_sent = growth(old.stream_frames, s.stream_frames);
  const std::uint64_t d_dropped = growth(old.stream_dropped, s.stream_dropped);
  const std::uint64_t d_lost = growth(old.platform_dropped, s.platform_dropped);
  const bool short_window = growth(old.at_ms, s.at_ms) < 5000;

  std::vector<Problem> problems;
  if (encoder_busy_share(window) >= 0.5) {
    problems.push_back({"the encoder can't keep up", share_penalty(d_lagged, d_frames),
                        "Lower the resolution or the frame rate."});
  } else {
    problems.push_back({"the computer is busy", share_penalty(d_lagged, d_frames),
                        "Use fewer sources or a lower frame rate."});
  }
  problems.push_back({"the encoder is behind", share_penalty(d_skipped, d_encoded),
                      "Use the hardware encoder, or a lower quality."});
  problems.push_back({"the upload is struggling", share_penalty(d_dropped, d_sent),
                      "Frames are being dropped on the way out. Lower the bitrate, or use a wired connection."});
  problems.push_back({"a platform is losing packets", share_penalty(d_lost, d_sent),
                      "The upload is struggling. Lower the bitrate, or use a wired connection."});
  if (s.reconnecting) problems.push_back({"the stream is reconnecting", 50, "Check your internet connection."});
  if (old.stream_bytes != 0 && s.stream_bytes == old.stream_bytes && !short_window && d_frames >= 60) {
    problems.push_back({"the stream has stopped sending", 60,
                        "Frames are drawn but none are being sent. Stop and start the stream again."});
  }
  if (s.platform_paused) {
    problems.push_back({"a platform is paused", 20,
                        "Upload protection paused it to keep the others smooth. It comes back by itself."});
  }
  if (s.quality < 100) {
    problems.push_back({"quality is at " + std::to_string(s.quality) + "%", (100.0 - s.quality) / 3.0,
                        "Auto quality lowered it to keep the stream smooth. It goes back up by itself."});
  }
  if (s.cpu > 85) problems.push_back({"the computer is nearly at its limit", std::min(s.cpu - 85, 15.0), "Close other apps."});

  double penalties = 0;
  for (const Problem& p : problems) penalties += p.penalty;
  const int score = static_cast<int>(std::clamp(std::round(100.0 - penalties), 0.0, 100.0));

  StreamHealth out;
  out.score = static_cast<std::uint8_t>(score);
  out.verdict = verdict_of(score);
  const Problem* worst = nullptr;
  for (const Problem& p : problems) {
    if (p.penalty >= 1 && (worst == nullptr || p.penalty >= worst->penalty)) worst = &p;
  }
  if (worst != nullptr && score != 100) {
    out.reason = worst->reason;
    out.detail = std::string(worst->hint);
  }
  return out;
}

}  // namespace qv::health
