#pragma once
// The cloud voices answer of GET and PUT /api/v1/tts/cloud, only ever written, as a
// value tree (keys in byte order, every member present). Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::cloud {

// The longest text one cloud voice reads.
inline constexpr std::uint32_t kCloudVoiceMaxChars = 300;

struct CloudUsage {
  std::int64_t limit = 0;
  std::int64_t reset_at = 0;  // Unix ms
  std::int64_t used = 0;

  friend bool operator==(const CloudUsage&, const CloudUsage&) = default;
};
QV_JSON_RECORD(CloudUsage, field("limit", &Self::limit), field("reset_at", &Self::reset_at),
               field("used", &Self::used))

struct CloudVoice {
  std::string family;
  std::string gender;
  std::string id;
  std::string language;
  std::string name;

  friend bool operator==(const CloudVoice&, const CloudVoice&) = default;
};
QV_JSON_RECORD(CloudVoice, field("family", &Self::family), field("gender", &Self::gender), field("id", &Self::id),
               field("language", &Self::language), field("name", &Self::name))

struct CloudVoicesView {
  std::optional<std::string> fallback;  // the last failure read by the computer's voice instead
  std::uint32_t max_chars = kCloudVoiceMaxChars;
  bool resting = false;  // the period's allowance is used up
  std::optional<CloudUsage> usage;
  std::optional<std::string> voice;
  std::vector<CloudVoice> voices;

  friend bool operator==(const CloudVoicesView&, const CloudVoicesView&) = default;
};
QV_JSON_RECORD(CloudVoicesView, field("fallback", &Self::fallback), field("max_chars", &Self::max_chars),
               field("resting", &Self::resting), field("usage", &Self::usage), field("voice", &Self::voice),
               field("voices", &Self::voices))

// The answer body's value tree.
[[nodiscard]] json::Value cloud_voices_to_value(const CloudVoicesView& view);

}  // namespace qv::cloud
