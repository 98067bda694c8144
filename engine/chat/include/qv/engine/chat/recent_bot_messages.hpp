#pragma once
// The bot's last 64 chat posts, so a platform echoing one back is not answered again.
// Texts are kept in their matching form (white space collapsed, case folded). Not
// thread-safe: ChatState keeps it behind a mutex.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "qv/core/events/platform.hpp"

namespace qv::engine {

class RecentBotMessages {
 public:
  static constexpr std::size_t kBound = 64;
  static constexpr std::int64_t kEchoMs = 119'999;

  void add(std::string_view text, Platform platform, std::int64_t now_ms);
  // Whether the text equals a post on that platform made at most kEchoMs ago.
  [[nodiscard]] bool is_echo(std::string_view text, Platform platform, std::int64_t now_ms) const;

 private:
  struct Entry {
    std::string text;
    Platform platform = Platform::Twitch;
    std::int64_t at = 0;
  };
  std::deque<Entry> entries_;  // oldest first
};

}  // namespace qv::engine
