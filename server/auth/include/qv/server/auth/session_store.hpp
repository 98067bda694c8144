#pragma once
// Session tokens of the local API and the pairing that hands a browser its own token.
// Everything lives in memory: a restart forgets every paired token, pending code and
// failure. One store per server, shared by reference; any thread (three mutexes, never
// two held at once, and the random source is read before any of them is taken).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "qv/errors/api_error.hpp"
#include "qv/result.hpp"
#include "qv/server/auth/rate_limiter.hpp"

namespace qv::server {

// Digits 2-9 and the capitals without I, L and O.
inline constexpr std::string_view kPairingAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t kPairingCodeLength = 10;

// Character i is the alphabet at (byte i modulo 31).
[[nodiscard]] std::string pairing_code_from_bytes(std::span<const std::uint8_t, kPairingCodeLength> bytes);

class SessionStore {
 public:
  using Clock = std::function<MonoTime()>;

  // A store with a fresh desktop token (64 lower-case hex digits).
  [[nodiscard]] static std::shared_ptr<SessionStore> create(Clock clock = &std::chrono::steady_clock::now);
  SessionStore(std::string desktop_token, Clock clock);

  [[nodiscard]] const std::string& desktop_token() const { return desktop_token_; }

  // The desktop token or a paired one, compared in constant time for equal lengths.
  [[nodiscard]] bool is_valid_token(std::string_view token) const;

  // A new pending code, alive for 120 s; at most 64 are pending (the oldest goes first).
  [[nodiscard]] std::string new_pairing_code();

  // Trades a pending code (spaces around and lower case forgiven) for a new paired token.
  // Every presented code is used up. 401 bad_code for a wrong or dead code; 429 with
  // retry-after 60 while ten failures of the last 60 s block pairing for everyone.
  [[nodiscard]] Result<std::string, ApiError> check_pairing_code(std::string_view code);

 private:
  std::string desktop_token_;
  Clock clock_;

  mutable std::mutex paired_mutex_;
  std::deque<std::string> paired_tokens_;  // oldest first, at most 64

  std::mutex pending_mutex_;
  std::map<std::string, MonoTime, std::less<>> pending_codes_;  // code -> made at

  std::mutex failures_mutex_;
  std::deque<MonoTime> failures_;  // oldest first
};

}  // namespace qv::server
