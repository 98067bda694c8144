#include "qv/engine/chat/recent_bot_messages.hpp"

#include "qv/core/chat/autoreply.hpp"

namespace qv::engine {

void RecentBotMessages::add(std::string_view text, Platform platform, std::int64_t now_ms) {
  entries_.push_back({chat::normalize_match_text(text, false), platform, now_ms});
  while (entries_.size() > kBound) entries_.pop_front();
}

bool RecentBotMessages::is_echo(std::string_view text, Platform platform, std::int64_t now_ms) const {
  if (entries_.empty()) return false;
  const std::string normal = chat::normalize_match_text(text, false);
  for (const Entry& e : entries_) {
    if (e.platform == platform && e.text == normal && now_ms - e.at <= kEchoMs) return true;
  }
  return false;
}

}  // namespace qv::engine
