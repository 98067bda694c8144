#pragma once
// The pause a housekeeping task takes between passes. The engine's tasks wait on a
// runtime timer; tests hand in their own pause to drive the passes without sleeping.
#include <chrono>
#include <functional>

#include <boost/asio/awaitable.hpp>

namespace qv::engine {

using TaskPause = std::function<boost::asio::awaitable<void>(std::chrono::milliseconds)>;

// Waits on a steady timer of the awaiting coroutine's executor.
[[nodiscard]] TaskPause timer_pause();

}  // namespace qv::engine
