#pragma once
// The listening socket of the local server and the bind with its port fallbacks and
// retry rounds. Asio stays in the .cpp files.
#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "qv/result.hpp"

namespace qv::http {

inline constexpr int kBindRounds = 12;
inline constexpr std::uint16_t kPortsPerRound = 20;
inline constexpr std::chrono::milliseconds kFirstBindWait{250};
inline constexpr std::chrono::milliseconds kLongestBindWait{2000};

// An operating-system error of a bind, with its kind and text.
struct BindError {
  std::error_code code;
  std::string text;
};

// Out of memory, EAGAIN, ENOMEM, ENFILE, EMFILE or ENOBUFS: worth waiting for. Anything
// else (address in use, permission denied) is not.
[[nodiscard]] bool is_resource_error(const std::error_code& code);

// One bind of (address, port); port 0 lets the OS choose. No error means bound.
using TryBind = std::function<std::error_code(std::uint16_t port)>;
using BindWait = std::function<boost::asio::awaitable<void>(std::chrono::milliseconds)>;

// The rounds over the requested port, the next 19 (never 65535) and then port 0. Only
// resource errors wait and start a new round (250 ms doubling to 2 s, 12 rounds).
[[nodiscard]] boost::asio::awaitable<Result<void, BindError>> bind_with_retries(std::uint16_t port, TryBind try_bind,
                                                                                BindWait wait);

// A bound TCP listener. Move-only; used by one task at a time.
class LocalListener {
 public:
  LocalListener();
  ~LocalListener();
  LocalListener(LocalListener&&) noexcept;
  LocalListener& operator=(LocalListener&&) noexcept;

  [[nodiscard]] std::uint16_t port() const;
  // "127.0.0.1:47820" as the OS reports the listener's address.
  [[nodiscard]] std::string address() const;

  struct Impl;
  [[nodiscard]] Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Binds 127.0.0.1, or every address when `lan` is on, on the runtime this runs on.
[[nodiscard]] boost::asio::awaitable<Result<LocalListener, BindError>> bind_local_listener(bool lan,
                                                                                           std::uint16_t port);

}  // namespace qv::http
