#pragma once
// The expiry a new API key may have: after now, and at most 5 × 365 days ahead. Pure;
// any thread.
#include <cstdint>
#include <optional>
#include <string>

namespace qv::server {

inline constexpr std::int64_t kMaxApiKeyLifetimeMs = 157'680'000'000;

// None when the expiry is acceptable (an absent one always is); otherwise the refusal.
[[nodiscard]] std::optional<std::string> check_api_key_expiry(std::optional<std::int64_t> expires_at,
                                                              std::int64_t now_ms);

}  // namespace qv::server
