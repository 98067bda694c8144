#pragma once
// The engine's hand-off of a store job to the runtime's blocking pool. Await it from a
// coroutine on the runtime. A started job runs to its end even if the awaiter goes away.
#include <type_traits>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "qv/errors/engine_error.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/rt/run_blocking.hpp"

namespace qv::engine {

// `job` owns what it uses and returns Result<T, StoreError>. Its StoreError comes back as
// EngineError::Store; a job that threw or never ran as EngineError::Internal with the
// text that names the task.
template <class F, class R = std::invoke_result_t<F&>, class T = typename R::value_type>
[[nodiscard]] boost::asio::awaitable<Result<T, EngineError>> run_blocking(F job) {
  static_assert(std::is_same_v<R, Result<T, StoreError>>, "a store job returns Result<T, StoreError>");
  auto joined = co_await rt::run_blocking(std::move(job));
  if (!joined) co_return fail(EngineError(EngineError::Internal{joined.error().text()}));
  if (!*joined) co_return fail(EngineError(std::move(joined->error())));
  if constexpr (std::is_void_v<T>) {
    co_return Result<void, EngineError>();
  } else {
    co_return std::move(**joined);
  }
}

}  // namespace qv::engine
