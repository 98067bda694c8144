#include "qv/engine/intake/native_poll_update.hpp"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace qv::engine {

namespace {

bool is_native(const engage::PlatformPollStatus& s) { return s.mode == PollPlatformMode::Native; }

// A native poll that fell back to chat voting no longer reports through the platform.
bool counts_natively(const engage::PlatformPollStatus& s) {
  return is_native(s) && s.state != PollPlatformState::FailedFallback;
}

}  // namespace

boost::asio::awaitable<void> native_poll_update(PollSlot& slot, std::shared_ptr<IntakeServices> services,
                                                Event event) {
  const auto* update = std::get_if<kinds::NativePoll>(&event.kind);
  if (update == nullptr) co_return;
  bool all_ended = false;
  bool ended_now = false;
  std::string poll_id;
  {
    std::lock_guard lock(slot.mutex);
    if (!slot.poll || slot.poll->closed) co_return;
    engage::Poll& poll = *slot.poll;
    auto entry = std::ranges::find_if(poll.platforms, [&](const engage::PlatformPollStatus& s) {
      return s.platform == event.platform && counts_natively(s) && s.external_id == update->poll_id;
    });
    if (entry == poll.platforms.end()) co_return;
    const bool changed = poll.set_platform_counts(event.platform, update->counts);
    if (update->ended && entry->state != PollPlatformState::Ended) {
      entry->state = PollPlatformState::Ended;
      ended_now = true;
    }
    all_ended = std::ranges::all_of(poll.platforms, [](const engage::PlatformPollStatus& s) {
      return !counts_natively(s) || s.state == PollPlatformState::Ended;
    });
    if (changed && !ended_now) slot.dirty = true;
    poll_id = poll.id;
  }
  if (all_ended) {
    co_await services->end_poll(std::move(poll_id));
    co_return;
  }
  if (!ended_now) co_return;
  std::optional<qv::Poll> results;
  {
    std::lock_guard lock(slot.mutex);
    slot.dirty = false;
    if (slot.poll) results = slot.poll->results();
  }
  services->publish_poll(results);
}

}  // namespace qv::engine
