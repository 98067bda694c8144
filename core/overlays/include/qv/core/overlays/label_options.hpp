#pragma once
// A label widget's options as read from its `config`, and their check. Plain data and
// pure functions; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/labels/label_source.hpp"
#include "qv/core/looks/anim.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::overlays {

struct LabelOptions {
  labels::LabelSource source = labels::LabelSource::LatestFollower;
  std::string template_text = "{value}";
  std::string theme = "molten";
  std::optional<std::string> timezone;  // months counted in this zone; else the fixed offset
  std::int32_t timezone_offset_min = 0;
  std::uint32_t train_window_s = 120;
  std::uint32_t train_step_s = 15;
  std::uint32_t train_max_s = 300;
  std::uint32_t train_threshold = 3;
  std::optional<looks::TextEffect> text_anim;
  std::optional<looks::TextLoop> text_loop;

  friend bool operator==(const LabelOptions&, const LabelOptions&) = default;
};

// The options, or the first problem as "config.{key}: {sentence}".
[[nodiscard]] Result<LabelOptions, std::string> check_label_config(const json::Value& config);

}  // namespace qv::overlays
