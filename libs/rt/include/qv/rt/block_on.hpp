#pragma once
// Runs a coroutine on a runtime and blocks the calling thread until it ends. For main()
// and tests; never call it from a runtime thread.
#include <exception>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

namespace qv::rt {

namespace detail {
template <class T>
boost::asio::awaitable<void> fulfil(boost::asio::awaitable<T> task,
                                    std::shared_ptr<std::promise<T>> promise) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      promise->set_value();
    } else {
      T value = co_await std::move(task);
      promise->set_value(std::move(value));
    }
  } catch (...) {
    promise->set_exception(std::current_exception());
  }
}
}  // namespace detail

// Rethrows what the coroutine threw.
template <class T>
T block_on(boost::asio::any_io_executor ex, boost::asio::awaitable<T> task) {
  auto promise = std::make_shared<std::promise<T>>();
  auto future = promise->get_future();
  boost::asio::co_spawn(ex, detail::fulfil(std::move(task), std::move(promise)),
                        boost::asio::detached);
  return future.get();
}

}  // namespace qv::rt
