#include "qv/http/local_listener.hpp"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <cerrno>

#include "local_listener_impl.hpp"
#include "qv/log.hpp"

namespace qv::http {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {
constexpr std::string_view kTarget = "quorvel_server";
}

bool is_resource_error(const std::error_code& code) {
  if (code == std::errc::not_enough_memory) return true;
  if (code.category() != std::system_category() && code.category() != std::generic_category()) {
    return false;
  }
  const int v = code.value();
  return v == EAGAIN || v == ENOMEM || v == ENFILE || v == EMFILE || v == ENOBUFS;
}

asio::awaitable<Result<void, BindError>> bind_with_retries(std::uint16_t port, TryBind try_bind, BindWait wait) {
  std::chrono::milliseconds pause = kFirstBindWait;
  for (int round = 1;; ++round) {
    const std::uint32_t end = std::min<std::uint32_t>(std::uint32_t{port} + kPortsPerRound, 65535);
    std::optional<std::error_code> resource;
    std::optional<std::error_code> last_other;
    for (std::uint32_t p = port; p < end; ++p) {
      const std::error_code ec = try_bind(static_cast<std::uint16_t>(p));
      if (!ec) co_return Result<void, BindError>{};
      if (is_resource_error(ec)) {
        resource = ec;
        break;
      }
      last_other = ec;
    }
    if (!resource) {
      const std::error_code ec = try_bind(0);
      if (!ec) co_return Result<void, BindError>{};
      if (!is_resource_error(ec)) {
        const std::error_code last = last_other.value_or(ec);
        co_return fail(BindError{last, last.message()});
      }
      resource = ec;
    }
    if (round == kBindRounds) {
      co_return fail(
          BindError{*resource, "Your computer has run out of network resources (" + resource->message() +
                                   "). Close apps that use the network (a VPN, a download manager, many browser "
                                   "tabs), wait a minute and open Quorvel again; if it keeps happening, restart "
                                   "your computer."});
    }
    const std::string text = resource->message();
    log::warn(kTarget, "the local server waits for network resources", {{"error", text}, {"round", round}});
    co_await wait(pause);
    pause = std::min(pause * 2, kLongestBindWait);
  }
}

LocalListener::LocalListener() : impl_(std::make_unique<Impl>()) {}
LocalListener::~LocalListener() = default;
LocalListener::LocalListener(LocalListener&&) noexcept = default;
LocalListener& LocalListener::operator=(LocalListener&&) noexcept = default;

std::uint16_t LocalListener::port() const {
  boost::system::error_code ec;
  const auto ep = impl_->acceptor->local_endpoint(ec);
  return ec ? 0 : ep.port();
}

std::string LocalListener::address() const {
  boost::system::error_code ec;
  const auto ep = impl_->acceptor->local_endpoint(ec);
  if (ec) return {};
  return ep.address().to_string() + ":" + std::to_string(ep.port());
}

namespace {

asio::awaitable<void> timer_wait(std::chrono::milliseconds duration) {
  asio::steady_timer timer(co_await asio::this_coro::executor, duration);
  co_await timer.async_wait(asio::use_awaitable);
}

}  // namespace

asio::awaitable<Result<LocalListener, BindError>> bind_local_listener(bool lan, std::uint16_t port) {
  const auto executor = co_await asio::this_coro::executor;
  const auto address =
      lan ? asio::ip::address(asio::ip::address_v4::any()) : asio::ip::address(asio::ip::address_v4::loopback());
  LocalListener listener;
  auto& slot = listener.impl().acceptor;
  TryBind try_bind = [&](std::uint16_t p) -> std::error_code {
    tcp::acceptor acceptor(executor);
    boost::system::error_code ec;
    acceptor.open(tcp::v4(), ec);
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(tcp::endpoint(address, p), ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return ec;
    slot.emplace(std::move(acceptor));
    return {};
  };
  auto bound = co_await bind_with_retries(port, try_bind, &timer_wait);
  if (!bound) co_return fail(std::move(bound).error());
  boost::system::error_code ec;
  slot->local_endpoint(ec);
  if (ec) co_return fail(BindError{ec, ec.message()});
  co_return std::move(listener);
}

}  // namespace qv::http
