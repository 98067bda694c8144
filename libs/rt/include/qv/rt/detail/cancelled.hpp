#pragma once
// A wait that was cancelled ends its coroutine the way Asio's own operations do: with
// system_error(operation_aborted). Internal to qv::rt.
namespace qv::rt::detail {
[[noreturn]] void throw_cancelled();
}  // namespace qv::rt::detail
