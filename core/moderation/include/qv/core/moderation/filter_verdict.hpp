#pragma once
// What the chat filter decided about one message. Held only while that message is
// handled. Plain data.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/bot/filter_config.hpp"

namespace qv::moderation {

struct FilterVerdict {
  std::optional<bot::FilterAction> action;  // none: the message passes
  std::uint32_t seconds = 0;                // the timeout's length; only with Timeout
  std::string reason;                       // shown to moderators; empty when it passes

  friend bool operator==(const FilterVerdict&, const FilterVerdict&) = default;
};

// How severe an action is, lowest first: none 0, hold 1, delete 2, timeout 3, ban 4.
[[nodiscard]] int severity(std::optional<bot::FilterAction> action);

}  // namespace qv::moderation
