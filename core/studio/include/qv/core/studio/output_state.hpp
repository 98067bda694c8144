#pragma once
// OutputState: the status of one output (the studio's own stream, or a direct output).
// Only written, as a value (keys sorted); the failure members appear only when they say
// something. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/studio/link.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

struct OutputState {
  bool active = false;
  // Lost the connection and is connecting again.
  bool reconnecting = false;
  std::uint64_t bytes = 0;
  std::uint32_t frames = 0;
  std::uint32_t dropped = 0;
  // Null when the output has no link figures.
  std::optional<Link> link;
  // Why it stopped or is reconnecting.
  std::optional<std::string> reason;
  // Gave up.
  bool failed = false;
  // Tries made before giving up.
  std::uint32_t attempts = 0;
  std::optional<std::string> detail;
  // The receiving server refused the stream.
  bool refused = false;
  // Held back by the stream delay.
  float delay_mb = 0;

  [[nodiscard]] json::Value serialize() const;
};
QV_JSON_RECORD(OutputState,
    field("active", &Self::active),
    field("reconnecting", &Self::reconnecting),
    field("bytes", &Self::bytes),
    field("frames", &Self::frames),
    field("dropped", &Self::dropped),
    field("link", &Self::link),
    field("reason", &Self::reason, omit_if_none),
    field("failed", &Self::failed, omit_if_false),
    field("attempts", &Self::attempts, defaults_to(0u), omit_if_default),
    field("detail", &Self::detail, omit_if_none),
    field("refused", &Self::refused, omit_if_false),
    field("delay_mb", &Self::delay_mb, defaults_to(0.0F), omit_if_default))

}  // namespace qv::studio
