#pragma once
// Thread starting and failure logging for the runtime's own threads.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace qv::rt::detail {

// Starts a named thread; throws std::system_error when the system has none to give.
[[nodiscard]] std::thread start_thread(std::string name, std::function<void()> fn);

inline constexpr std::string_view log_target = "quorvel_rt";

// A task ended by an exception: logged at error level as "task panicked".
void log_task_panic(std::uint64_t task_id, std::string_view message);

}  // namespace qv::rt::detail
