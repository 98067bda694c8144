#include "qv/core/labels/label_source.hpp"

#include <array>

namespace qv::labels {
namespace {

constexpr std::array<std::string_view, kLabelSourceCount> kNames{
    "latest_follower",     "latest_sub",          "latest_gifter",  "latest_tip",     "latest_bits",
    "latest_raid",         "session_follows",     "session_subs",   "session_bits",   "session_tips",
    "session_raids",       "top_tip_session",     "top_supporter_session",            "monthly_follows",
    "monthly_subs",        "monthly_bits",        "monthly_tips",   "monthly_raids",  "top_tip_monthly",
    "top_supporter_monthly", "alltime_follows",   "alltime_subs",   "alltime_bits",   "alltime_tips",
    "alltime_raids",       "top_tip_alltime",     "top_supporter_alltime",            "hype_train",
};

}  // namespace

std::optional<LabelSource> parse_label_source(std::string_view name) {
  if (name == "combo_train") return LabelSource::HypeTrain;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<LabelSource>(i);
  }
  return std::nullopt;
}

std::string_view label_source_name(LabelSource source) { return kNames.at(static_cast<std::size_t>(source)); }

LabelPeriod label_period(LabelSource source) {
  const auto n = static_cast<std::uint8_t>(source);
  if (n >= 6 && n <= 12) return LabelPeriod::Session;
  if (n >= 13 && n <= 19) return LabelPeriod::Month;
  if (n >= 20 && n <= 26) return LabelPeriod::Alltime;
  return LabelPeriod::Latest;
}

}  // namespace qv::labels
