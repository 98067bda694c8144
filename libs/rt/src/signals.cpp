#include "qv/rt/signals.hpp"

#include <csignal>
#include <utility>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "qv/rt/detail/cancelled.hpp"

namespace asio = boost::asio;

namespace qv::rt {

struct SignalListener::Impl {
  explicit Impl(asio::any_io_executor ex) : set(std::move(ex)) {}
  asio::signal_set set;
};

SignalListener::SignalListener(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SignalListener::SignalListener(SignalListener&&) noexcept = default;
SignalListener& SignalListener::operator=(SignalListener&&) noexcept = default;
SignalListener::~SignalListener() = default;

Result<SignalListener, std::error_code> SignalListener::create(asio::any_io_executor ex,
                                                               std::initializer_list<int> signals) {
  auto impl = std::make_unique<Impl>(std::move(ex));
  for (int s : signals) {
    boost::system::error_code ec;
    impl->set.add(s, ec);
    if (ec) return fail(std::error_code(ec));
  }
  return SignalListener(std::move(impl));
}

asio::awaitable<Result<int, std::error_code>> SignalListener::next() {
  auto [ec, signal] = co_await impl_->set.async_wait(asio::as_tuple(asio::use_awaitable));
  if (ec == asio::error::operation_aborted) detail::throw_cancelled();
  if (ec) co_return fail(std::error_code(ec));
  co_return signal;
}

std::string_view signal_name(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    case SIGUSR1: return "SIGUSR1";
    case SIGUSR2: return "SIGUSR2";
    default: return "signal";
  }
}

}  // namespace qv::rt
