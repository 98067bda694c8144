#pragma once
// Errors as values: every fallible function returns qv::Result<T, E>.
#include <tl/expected.hpp>
#include <type_traits>
#include <utility>

namespace qv {

template <class T, class E>
using Result = tl::expected<T, E>;

template <class E>
using Unexpected = tl::unexpected<E>;

template <class E>
[[nodiscard]] Unexpected<std::decay_t<E>> fail(E&& e) {
  return Unexpected<std::decay_t<E>>(std::forward<E>(e));
}

namespace detail {
// Moves the value out of a successful Result; a void Result yields nothing.
template <class R>
auto take_value(R&& r) {
  using T = typename std::decay_t<R>::value_type;
  if constexpr (std::is_void_v<T>) {
    return;
  } else {
    return T(std::move(*r));
  }
}
}  // namespace detail

}  // namespace qv

// QV_TRY(expr): evaluates a Result; on error returns it from the enclosing function,
// otherwise yields the value (void results yield nothing). The error converts to the
// caller's error type where a conversion exists.
#define QV_TRY(...)                                                          \
  ({                                                                         \
    auto&& qv_try_result_ = (__VA_ARGS__);                                   \
    if (!qv_try_result_) return ::qv::fail(std::move(qv_try_result_).error()); \
    ::qv::detail::take_value(std::move(qv_try_result_));                     \
  })

// QV_CO_TRY: the same for coroutines returning an awaitable Result.
#define QV_CO_TRY(...)                                                          \
  ({                                                                            \
    auto&& qv_try_result_ = (__VA_ARGS__);                                      \
    if (!qv_try_result_) co_return ::qv::fail(std::move(qv_try_result_).error()); \
    ::qv::detail::take_value(std::move(qv_try_result_));                        \
  })
