#pragma once
// Money taken back: a captured tip whose refund or dispute is already stored is not
// admitted, and a Reversal undoes what the reversed payment did to goals, supporters and
// credits, then tells the streamer. Runs on the pipeline task; store work on the
// blocking pool.
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/intake/followup_context.hpp"

namespace qv::engine {

inline constexpr std::string_view kTipReversalKey = "tip-reversal";
inline constexpr std::string_view kGoalsUpdatedDetail = "Your goals were updated.";

// "A refund", "A chargeback", "A cancelled payment".
[[nodiscard]] std::string_view reversal_reason_text(ReversalReason reason);

// False for a captured tip whose refund or dispute ("refund#" / "dispute#" and its
// reference, on the tips platform) is in the event log; logged at info. A failed
// lookup admits the tip.
[[nodiscard]] boost::asio::awaitable<bool> admit_tip(Engine engine, Event tip);

// After the Reversal was stored; ends with the labels seeing the reversal.
[[nodiscard]] boost::asio::awaitable<void> reverse_payment(FollowupContext context, Event reversal);

}  // namespace qv::engine
