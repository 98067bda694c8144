#include "qv/engine/chat/chat_state.hpp"

namespace qv::engine {

bool ChatState::first_sighting(const Event& event, std::int64_t now_ms) {
  std::lock_guard lock(dedupe_mutex_);
  return dedupe_.check_and_record(event, now_ms);
}

void ChatState::note_chatter(Platform platform, std::string_view user_id) {
  std::lock_guard lock(chatters_mutex_);
  auto key = std::make_pair(platform, std::string(user_id));
  if (chatters_.size() >= kChattersBound && !chatters_.contains(key)) return;
  chatters_.insert(std::move(key));
}

std::set<std::pair<Platform, std::string>> ChatState::take_chatters() {
  std::lock_guard lock(chatters_mutex_);
  return std::exchange(chatters_, {});
}

void ChatState::set_autoreplies(const std::vector<bot::AutoReply>& rules) {
  auto prepared = std::make_shared<const chat::PreparedAutoReplies>(chat::check_autoreplies(rules));
  std::unique_lock lock(autoreplies_mutex_);
  autoreplies_ = std::move(prepared);
}

std::shared_ptr<const chat::PreparedAutoReplies> ChatState::autoreplies() const {
  std::shared_lock lock(autoreplies_mutex_);
  return autoreplies_;
}

bool ChatState::cooldown_ok(std::string_view key, std::int64_t seconds, std::int64_t now_ms) {
  std::lock_guard lock(cooldowns_mutex_);
  return cooldowns_.try_start(key, seconds, now_ms);
}

}  // namespace qv::engine
