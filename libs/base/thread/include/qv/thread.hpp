#pragma once
// Named threads. The full name is kept for logs; the OS sees at most 15 bytes (the Linux
// limit), so "quorvel-replay-save" shows as "quorvel-replay-" in ps and debuggers.
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "qv/result.hpp"

namespace qv {

// Starts `fn` on a new thread named `name` and returns its joinable handle. Throws
// std::system_error like std::thread when the system has no thread left to give.
[[nodiscard]] std::thread spawn_thread(std::string name, std::function<void()> fn);

// The same, with the failure as a value.
[[nodiscard]] Result<std::thread, std::error_code> try_spawn_thread(std::string name,
                                                                    std::function<void()> fn);

// Names the calling thread (for threads started elsewhere, such as runtime workers).
void set_current_thread_name(std::string_view name);

// The calling thread's full name; for a thread never named here, the OS name.
[[nodiscard]] std::string current_thread_name();

// The name the OS gets: the first 15 bytes, cut back to a whole UTF-8 character.
[[nodiscard]] std::string os_thread_name(std::string_view name);

}  // namespace qv
