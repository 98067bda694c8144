#pragma once
// LivePrincipal: who opened a live socket. A session token sees every frame; an API key
// sees what its scopes allow and lives until its expiry. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::server {

struct LivePrincipal {
  // The desktop's or a paired browser's session token.
  struct Session {
    friend bool operator==(const Session&, const Session&) = default;
  };
  struct ApiKey {
    std::string id;
    // Scope names as the key stores them ("read_only", "chat", …).
    std::vector<std::string> scopes;
    std::optional<std::int64_t> expires_at;  // Unix ms
    friend bool operator==(const ApiKey&, const ApiKey&) = default;
  };

  std::variant<Session, ApiKey> who;

  friend bool operator==(const LivePrincipal&, const LivePrincipal&) = default;
};

}  // namespace qv::server
