#pragma once
// Folds a platform's own poll counts (a NativePoll event) into the current poll, marks
// that platform's poll ended when it says so, and ends the whole poll once every native
// poll has ended. Never stored or alerted. Runs on the pipeline task.
#include <memory>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/intake/intake_services.hpp"

namespace qv::engine {

// `slot` must outlive the call.
[[nodiscard]] boost::asio::awaitable<void> native_poll_update(PollSlot& slot, std::shared_ptr<IntakeServices> services,
                                                              Event event);

}  // namespace qv::engine
