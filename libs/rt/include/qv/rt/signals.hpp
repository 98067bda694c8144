#pragma once
// Listens for process signals (SIGTERM, SIGINT, SIGHUP...) on the runtime. Arrivals
// between waits are kept and delivered by the next wait. Use from one task.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <system_error>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include "qv/result.hpp"

namespace qv::rt {

class SignalListener {
 public:
  // Fails when one of the signals cannot be listened for.
  [[nodiscard]] static Result<SignalListener, std::error_code> create(
      boost::asio::any_io_executor ex, std::initializer_list<int> signals);

  SignalListener(SignalListener&&) noexcept;
  SignalListener& operator=(SignalListener&&) noexcept;
  ~SignalListener();

  // The number of the next signal that arrives. Throws system_error(operation_aborted)
  // when cancelled.
  [[nodiscard]] boost::asio::awaitable<Result<int, std::error_code>> next();

 private:
  struct Impl;
  explicit SignalListener(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// "SIGTERM", "SIGINT", "SIGHUP", ...; "signal" for one without a name here.
[[nodiscard]] std::string_view signal_name(int signal);

}  // namespace qv::rt
