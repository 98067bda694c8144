#pragma once
// Waits for the first of several operations, with no favourite: each call starts the
// branches in a freshly shuffled order, so among branches that are ready at once each
// wins equally often (Asio's `||` always favours the first). The losers are cancelled
// and awaited before select_random returns, so they never outlive the caller's objects.
//
//   auto r = co_await qv::rt::select_random(rx.recv(), notify.notified(), std::move(deadline));
//   switch (r.index()) { ... }   // std::variant; a void branch gives std::monostate
//
// A branch is an awaitable<T>, or a std::optional<awaitable<T>> where nullopt disables
// it for this call. The winner's exception is rethrown; the losers' are dropped.
// Branches must end when cancelled (the qv::rt primitives and Asio operations do).
#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/execution/outstanding_work.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "qv/rt/detail/cancelled.hpp"

namespace qv::rt {

namespace detail {

// A fresh shuffle of 0..n-1 from a per-thread generator.
void shuffle_order(std::size_t* first, std::size_t n);

template <class B>
struct SelectBranch;
template <class T>
struct SelectBranch<boost::asio::awaitable<T>> {
  using value = T;
  static std::optional<boost::asio::awaitable<T>> wrap(boost::asio::awaitable<T> a) {
    return std::optional<boost::asio::awaitable<T>>(std::move(a));
  }
};
template <class T>
struct SelectBranch<std::optional<boost::asio::awaitable<T>>> {
  using value = T;
  static std::optional<boost::asio::awaitable<T>> wrap(std::optional<boost::asio::awaitable<T>> a) {
    return a;
  }
};

template <class T>
using SelectValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class... Ts>
struct SelectState {
  static constexpr std::size_t n = sizeof...(Ts);
  using Variant = std::variant<SelectValue<Ts>...>;

  explicit SelectState(boost::asio::any_io_executor ex) : strand(boost::asio::make_strand(ex)) {}

  boost::asio::strand<boost::asio::any_io_executor> strand;
  std::tuple<std::optional<boost::asio::awaitable<Ts>>...> branches;

  // Everything below is used on the strand only.
  std::array<boost::asio::cancellation_signal, n> signals;
  std::array<bool, n> body_done{};
  std::size_t running = 0;
  bool cancelled = false;
  std::optional<std::size_t> winner;
  std::optional<Variant> result;
  std::exception_ptr error;

  // The caller, resumed once every started branch has fully ended.
  std::optional<boost::asio::any_completion_handler<void()>> handler;
  std::optional<boost::asio::any_io_executor> work;

  void cancel_others(std::optional<std::size_t> except) {
    for (std::size_t j = 0; j < n; ++j) {
      if (j != except && !body_done[j]) signals[j].emit(boost::asio::cancellation_type::terminal);
    }
  }

  void body_finished(std::size_t i) {
    body_done[i] = true;
    if (winner) return;
    winner = i;
    cancel_others(i);
  }

  void branch_ended() {
    if (--running == 0) resume_caller();
  }

  void resume_caller() {
    boost::asio::post(*work, [h = std::move(*handler)]() mutable { std::move(h)(); });
    handler.reset();
  }
};

template <std::size_t I, class State>
boost::asio::awaitable<void> select_body(std::shared_ptr<State> st) {
  auto branch = std::move(*std::get<I>(st->branches));
  std::get<I>(st->branches).reset();
  try {
    using Awaitable = std::decay_t<decltype(branch)>;
    if constexpr (std::is_void_v<typename Awaitable::value_type>) {
      co_await std::move(branch);
      if (!st->winner) st->result.emplace(std::in_place_index<I>);
    } else {
      auto value = co_await std::move(branch);
      if (!st->winner) st->result.emplace(std::in_place_index<I>, std::move(value));
    }
  } catch (...) {
    if (!st->winner) st->error = std::current_exception();
  }
  st->body_finished(I);
}

template <std::size_t I, class State>
void select_start_one(const std::shared_ptr<State>& st) {
  if (!std::get<I>(st->branches) || st->winner || st->cancelled) return;
  ++st->running;
  // The end is reported in a later strand turn, after the branch's coroutine is
  // gone, so its cancellation slot is never used after the state.
  boost::asio::co_spawn(st->strand, select_body<I>(st),
                        boost::asio::bind_cancellation_slot(
                            st->signals[I].slot(), [st](const std::exception_ptr&) {
                              boost::asio::post(st->strand, [st] { st->branch_ended(); });
                            }));
}

template <class State, std::size_t... Is>
void select_start(const std::shared_ptr<State>& st, std::index_sequence<Is...>) {
  using Starter = void (*)(const std::shared_ptr<State>&);
  static constexpr std::array<Starter, sizeof...(Is)> starters{&select_start_one<Is, State>...};
  std::array<std::size_t, sizeof...(Is)> order{};
  std::iota(order.begin(), order.end(), std::size_t{0});
  shuffle_order(order.data(), order.size());
  ++st->running;  // held while starting, so an early end cannot resume the caller
  for (std::size_t i : order) starters[i](st);
  st->branch_ended();
}

template <class State>
auto select_wait(std::shared_ptr<State> st) {
  auto initiate = [st](auto handler) {
    auto slot = boost::asio::get_associated_cancellation_slot(handler);
    st->work.emplace(boost::asio::prefer(boost::asio::get_associated_executor(handler),
                                         boost::asio::execution::outstanding_work.tracked));
    st->handler.emplace(std::move(handler));
    if (slot.is_connected()) {
      slot.assign([w = std::weak_ptr<State>(st)](boost::asio::cancellation_type) {
        auto s = w.lock();
        if (!s) return;
        boost::asio::post(s->strand, [s] {
          s->cancelled = true;
          s->cancel_others(std::nullopt);
        });
      });
    }
    boost::asio::post(st->strand, [st] { select_start(st, std::make_index_sequence<State::n>{}); });
  };
  return boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&, void()>(
      initiate, boost::asio::use_awaitable);
}

}  // namespace detail

template <class... Bs>
[[nodiscard]] boost::asio::awaitable<
    std::variant<detail::SelectValue<typename detail::SelectBranch<Bs>::value>...>>
select_random(Bs... branches) {
  using State = detail::SelectState<typename detail::SelectBranch<Bs>::value...>;
  static_assert(sizeof...(Bs) > 0, "select_random needs a branch");
  auto ex = co_await boost::asio::this_coro::executor;
  auto st = std::make_shared<State>(ex);
  st->branches = std::make_tuple(detail::SelectBranch<Bs>::wrap(std::move(branches))...);
  const bool any = std::apply([](const auto&... b) { return (b.has_value() || ...); }, st->branches);
  if (!any) throw std::logic_error("select_random: every branch is disabled");
  co_await detail::select_wait(st);
  if (st->error) std::rethrow_exception(st->error);
  if (!st->result) detail::throw_cancelled();
  co_return std::move(*st->result);
}

}  // namespace qv::rt
