#include "qv/engine/intake/kind_followups.hpp"

#include <utility>
#include <variant>

#include "qv/engine/intake/channel_total_counts.hpp"
#include "qv/engine/intake/chat_removal.hpp"
#include "qv/engine/intake/payment_reversal.hpp"
#include "qv/engine/intake/stream_live_state.hpp"

namespace qv::engine {

boost::asio::awaitable<void> run_kind_followups(FollowupContext context, Event event) {
  co_await count_channel_totals(context, event);
  if (std::holds_alternative<kinds::MessageDeleted>(event.kind)) {
    co_await message_deleted(std::move(context), std::move(event));
  } else if (const auto* cleared = std::get_if<kinds::UserMessagesCleared>(&event.kind)) {
    Actor target = cleared->target;
    co_await user_messages_cleared(std::move(context), std::move(event), std::move(target));
  } else if (const auto* ban = std::get_if<kinds::Ban>(&event.kind)) {
    Actor target = ban->target;
    co_await user_messages_cleared(std::move(context), std::move(event), std::move(target));
  } else if (std::holds_alternative<kinds::Reversal>(event.kind)) {
    co_await reverse_payment(std::move(context), std::move(event));
  } else if (std::holds_alternative<kinds::StreamOnline>(event.kind)) {
    co_await stream_online(std::move(context), std::move(event));
  } else if (std::holds_alternative<kinds::StreamOffline>(event.kind)) {
    co_await stream_offline(std::move(context), std::move(event));
  }
}

}  // namespace qv::engine
