#pragma once
// SignInSlot: the product-account sign-in's state, written by the sign-in flow and read
// by the account status. Plain value; kept behind a lock by QuorAccount.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/value.hpp"
#include "qv/rt/spawn.hpp"

namespace qv::engine {

struct SignInFailure {
  std::string message;
  std::string hint;
};

struct SignInSlot {
  // The running sign-in; it is under way while set and not finished.
  std::optional<rt::AbortHandle> flow;
  std::int64_t started_at = 0;  // Unix ms
  std::optional<std::string> url;
  json::Value expires_at;
  std::optional<SignInFailure> last_failure;

  [[nodiscard]] bool under_way() const { return flow && !flow->is_finished(); }
};

}  // namespace qv::engine
