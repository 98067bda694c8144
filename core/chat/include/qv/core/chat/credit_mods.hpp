#pragma once
// The moderators named in the end credits: at most 200, in name order ignoring ASCII
// case. Held by the engine state, which serialises calls.
#include <string_view>

#include "qv/core/events/platform.hpp"
#include "qv/core/show/credits.hpp"

namespace qv::chat {

inline constexpr std::size_t kCreditModsBound = 200;

// True when the name was added; a name already there on that platform (ASCII case
// ignored) or a full list adds nothing.
[[nodiscard]] bool note_credit_mod(show::Credits& credits, Platform platform, std::string_view name);

}  // namespace qv::chat
