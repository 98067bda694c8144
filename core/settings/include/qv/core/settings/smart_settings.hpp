#pragma once
// The smart-reply and smart-moderation settings (settings row "smart"). Plain value;
// any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/settings/moderation_mode.hpp"
#include "qv/json/read.hpp"

namespace qv::settings {

struct SmartSettings {
  SmartModerationMode moderation = SmartModerationMode::Off;
  std::uint32_t act_timeout_s = 60;
  std::string rules;
  bool replies = false;
  std::string about;
  // Fingerprint of `about` when the streamer approved it; none until approved.
  std::optional<std::string> about_approved;
  std::uint32_t reply_gap_s = 60;

  friend bool operator==(const SmartSettings&, const SmartSettings&) = default;
};
QV_JSON_RECORD(SmartSettings,
    field("moderation", &Self::moderation, defaulted),
    field("act_timeout_s", &Self::act_timeout_s, defaulted),
    field("rules", &Self::rules, defaulted),
    field("replies", &Self::replies, defaulted),
    field("about", &Self::about, defaulted),
    field("about_approved", &Self::about_approved),
    field("reply_gap_s", &Self::reply_gap_s, defaulted))

}  // namespace qv::settings
