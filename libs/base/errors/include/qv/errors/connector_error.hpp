#pragma once
// The error of a platform connector operation. Every kind names the platform by its
// display name ("Twitch", "YouTube", "Kick", "Facebook"). A plain value; any thread.
#include <cstdint>
#include <string>
#include <variant>

namespace qv {

struct ConnectorError {
  struct NotConnected {
    friend bool operator==(const NotConnected&, const NotConnected&) = default;
  };
  struct Unsupported {
    std::string action;
    friend bool operator==(const Unsupported&, const Unsupported&) = default;
  };
  struct RateLimited {
    std::uint64_t seconds = 0;
    friend bool operator==(const RateLimited&, const RateLimited&) = default;
  };
  struct SignInAgain {
    friend bool operator==(const SignInAgain&, const SignInAgain&) = default;
  };
  struct MissingPermission {
    std::string permission;
    friend bool operator==(const MissingPermission&, const MissingPermission&) = default;
  };
  struct Refused {
    std::string detail;
    friend bool operator==(const Refused&, const Refused&) = default;
  };
  struct Unreachable {
    std::string detail;
    friend bool operator==(const Unreachable&, const Unreachable&) = default;
  };
  // Other names the same kinds go by.
  using SlowDown = RateLimited;
  using SignInNeeded = SignInAgain;
  using MissingScope = MissingPermission;

  using Kind = std::variant<NotConnected, Unsupported, RateLimited, SignInAgain,
                            MissingPermission, Refused, Unreachable>;

  std::string platform;
  Kind kind;

  // "{platform} isn't connected", "couldn't reach {platform}: {detail}", …
  [[nodiscard]] std::string text() const;

  friend bool operator==(const ConnectorError&, const ConnectorError&) = default;
};

}  // namespace qv
