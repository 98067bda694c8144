#include "qv/server/auth/session_store.hpp"

#include <algorithm>
#include <chrono>

#include "qv/constant_time.hpp"
#include "qv/os_random.hpp"
#include "qv/random_token.hpp"

namespace qv::server {
namespace {

using std::chrono::seconds;

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMaxPending = 64;
constexpr std::size_t kMaxPaired = 64;
constexpr auto kCodeLifetime = seconds(120);
constexpr auto kFailureWindow = seconds(60);
constexpr std::size_t kFailuresThatBlock = 10;
constexpr std::uint64_t kBlockedRetryAfter = 60;

// Dead once its age in whole seconds reaches 120; a time after now can't be aged and lives.
bool code_dead(MonoTime made, MonoTime now) {
  return made <= now && std::chrono::floor<seconds>(now - made) >= kCodeLifetime;
}

ApiError too_many_tries() {
  ApiError e{.status = 429, .code = "rate_limited", .message = "Too many tries. Wait a moment."};
  e.retry_after = kBlockedRetryAfter;
  return e;
}

ApiError bad_code() {
  return ApiError::with_hint(401, "bad_code", "That code is wrong or expired.",
                             "Make a new link in the app: Settings → Open in browser.");
}

std::string normalise_code(std::string_view code) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!code.empty() && space(code.front())) code.remove_prefix(1);
  while (!code.empty() && space(code.back())) code.remove_suffix(1);
  std::string out(code);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string pairing_code_from_bytes(std::span<const std::uint8_t, kPairingCodeLength> bytes) {
  std::string code;
  code.reserve(kPairingCodeLength);
  for (std::uint8_t b : bytes) code.push_back(kPairingAlphabet[b % kPairingAlphabet.size()]);
  return code;
}

std::shared_ptr<SessionStore> SessionStore::create(Clock clock) {
  return std::make_shared<SessionStore>(random_hex_token(kTokenBytes), std::move(clock));
}

SessionStore::SessionStore(std::string desktop_token, Clock clock)
    : desktop_token_(std::move(desktop_token)), clock_(std::move(clock)) {}

bool SessionStore::is_valid_token(std::string_view token) const {
  // Every token has 64 digits, so the empty text never matches.
  if (token.empty()) return false;
  if (token.size() == desktop_token_.size() && constant_time_equal(token, desktop_token_)) return true;
  std::lock_guard lock(paired_mutex_);
  return std::any_of(paired_tokens_.begin(), paired_tokens_.end(), [&](const std::string& paired) {
    return token.size() == paired.size() && constant_time_equal(token, paired);
  });
}

std::string SessionStore::new_pairing_code() {
  std::array<std::uint8_t, kPairingCodeLength> bytes{};
  fill_os_random(bytes);
  std::string code = pairing_code_from_bytes(bytes);

  std::lock_guard lock(pending_mutex_);
  const MonoTime now = clock_();
  std::erase_if(pending_codes_, [&](const auto& entry) { return code_dead(entry.second, now); });
  while (pending_codes_.size() > kMaxPending - 1) {
    // The earliest made goes first; among equal times the first found.
    auto oldest = pending_codes_.begin();
    for (auto it = pending_codes_.begin(); it != pending_codes_.end(); ++it) {
      if (it->second < oldest->second) oldest = it;
    }
    pending_codes_.erase(oldest);
  }
  pending_codes_.insert_or_assign(code, now);
  return code;
}

Result<std::string, ApiError> SessionStore::check_pairing_code(std::string_view code) {
  const MonoTime now = clock_();
  {
    std::lock_guard lock(failures_mutex_);
    while (!failures_.empty() && failures_.front() <= now && now - failures_.front() > kFailureWindow) {
      failures_.pop_front();
    }
    if (failures_.size() >= kFailuresThatBlock) return fail(too_many_tries());
  }

  const std::string wanted = normalise_code(code);
  std::optional<MonoTime> made;
  {
    // Taken out whatever it turns out to be: a code is good for one try only.
    std::lock_guard lock(pending_mutex_);
    if (auto node = pending_codes_.extract(wanted); !node.empty()) made = node.mapped();
  }

  if (made && !code_dead(*made, now)) {
    std::string token = random_hex_token(kTokenBytes);
    std::lock_guard lock(paired_mutex_);
    while (paired_tokens_.size() > kMaxPaired - 1) paired_tokens_.pop_front();
    paired_tokens_.push_back(token);
    return token;
  }

  std::lock_guard lock(failures_mutex_);
  failures_.push_back(now);
  return fail(bad_code());
}

}  // namespace qv::server
