#pragma once
// Helpers for driving coroutines in tests: a single-threaded context the test steps
// by hand (deterministic order), and bounded runs.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

namespace qv::rt::testing {

inline constexpr auto kBound = std::chrono::seconds(20);

// The outcome of a coroutine spawned on a context: a value, an exception, or still
// running.
template <class T>
struct Task {
  struct State {
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
  std::shared_ptr<boost::asio::cancellation_signal> signal =
      std::make_shared<boost::asio::cancellation_signal>();

  [[nodiscard]] bool done() const { return state->done; }
  [[nodiscard]] bool threw() const { return state->error != nullptr; }
  void cancel() const { signal->emit(boost::asio::cancellation_type::terminal); }
  [[nodiscard]] bool aborted() const {
    if (!state->error) return false;
    try {
      std::rethrow_exception(state->error);
    } catch (const boost::system::system_error& e) {
      return e.code() == boost::asio::error::operation_aborted;
    } catch (...) {
      return false;
    }
  }
  auto& value() { return *state->value; }
};

template <class T>
boost::asio::awaitable<void> record(boost::asio::awaitable<T> aw,
                                    std::shared_ptr<typename Task<T>::State> st) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(aw);
      st->value.emplace(true);
    } else {
      T v = co_await std::move(aw);
      st->value.emplace(std::move(v));
    }
  } catch (...) {
    st->error = std::current_exception();
  }
  st->done = true;
}

// Starts `aw` on `ex`; cancel() on the result cancels it.
template <class Ex, class T>
Task<T> start(Ex&& ex, boost::asio::awaitable<T> aw) {
  Task<T> t;
  boost::asio::co_spawn(std::forward<Ex>(ex), record<T>(std::move(aw), t.state),
                        boost::asio::bind_cancellation_slot(t.signal->slot(),
                                                            [](std::exception_ptr) {}));
  return t;
}

// Runs the context until nothing is ready (no waiting on other threads).
inline void settle(boost::asio::io_context& io) {
  io.restart();
  io.poll();
}

}  // namespace qv::rt::testing
