#include "qv/engine/speech/chat_tts_queue.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace qv::engine {
namespace {

std::int64_t elapsed(std::int64_t now, std::int64_t then) {
  std::int64_t d = 0;
  if (__builtin_sub_overflow(now, then, &d)) {
    return now < then ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return d;
}

bool same_user(Platform platform, std::string_view user_id, Platform p, const std::optional<std::string>& id) {
  return !user_id.empty() && p == platform && id && *id == user_id;
}

}  // namespace

ChatTtsPush ChatTtsQueue::push(ChatTtsItem item, std::string_view sender_key, std::uint64_t queue_limit,
                               std::uint32_t cooldown_s, std::int64_t now_ms) {
  if (waiting_.size() >= std::max<std::uint64_t>(queue_limit, 1)) return ChatTtsPush::Full;
  if (!allow_author(sender_key, cooldown_s, now_ms)) return ChatTtsPush::CoolingDown;
  waiting_.push_back(std::move(item));
  return ChatTtsPush::Queued;
}

bool ChatTtsQueue::allow_author(std::string_view sender_key, std::uint32_t cooldown_s, std::int64_t now_ms) {
  const std::string key(sender_key);
  if (cooldown_s > 0) {
    if (auto it = cooldowns_.find(key);
        it != cooldowns_.end() && elapsed(now_ms, it->second) < static_cast<std::int64_t>(cooldown_s) * 1000) {
      return false;
    }
  }
  cooldowns_[key] = now_ms;
  if (cooldowns_.size() > kCooldownAuthors) {
    auto oldest = std::min_element(cooldowns_.begin(), cooldowns_.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    cooldowns_.erase(oldest);
  }
  return true;
}

ChatTtsNext ChatTtsQueue::next(std::int64_t now_ms, std::uint32_t global_cooldown_s) {
  const bool in_progress =
      std::any_of(handed_out_.begin(), handed_out_.end(), [](const HandedOut& h) { return h.playing; });
  if (in_progress || waiting_.empty()) return ChatTtsIdle{};
  if (last_spoken_at_) {
    const std::int64_t spacing = std::max<std::int64_t>(static_cast<std::int64_t>(global_cooldown_s) * 1000, gap_ms_);
    const std::int64_t since = elapsed(now_ms, *last_spoken_at_);
    if (since < spacing) return ChatTtsWait{since < 0 ? spacing : spacing - since};
  }
  ChatTtsItem item = std::move(waiting_.front());
  waiting_.pop_front();
  ChatTtsHandOut out{take_number(), item.id, item.text};
  handed_out_.push_back(HandedOut{std::move(item), out.number, true, false});
  return out;
}

std::uint64_t ChatTtsQueue::hold(ChatTtsItem item) {
  const std::uint64_t number = take_number();
  handed_out_.push_back(HandedOut{std::move(item), number, false, false});
  return number;
}

ChatTtsResolved ChatTtsQueue::resolve(std::uint64_t number, std::optional<std::string> audio, bool allowed,
                                      std::int64_t now_ms, std::int64_t gap_ms) {
  auto it =
      std::find_if(handed_out_.begin(), handed_out_.end(), [&](const HandedOut& h) { return h.number == number; });
  if (it == handed_out_.end()) return {};
  HandedOut done = std::move(*it);
  handed_out_.erase(it);
  if (!allowed || done.dropped) return {};

  if (done.playing) {
    last_spoken_at_ = now_ms;
    gap_ms_ = gap_ms;
  }
  prune_recent(now_ms);
  recent_.push_back(Recent{done.item.id, done.item.platform, done.item.user_id, now_ms});
  while (recent_.size() > kRecentLimit) recent_.pop_front();

  ChatTtsResolved out{true, std::nullopt};
  if (audio) {
    recent_audio_.push_back(std::move(*audio));
    if (recent_audio_.size() > kRecentAudioLimit) {
      out.expired_audio = std::move(recent_audio_.front());
      recent_audio_.pop_front();
    }
  }
  return out;
}

void ChatTtsQueue::stop_all() {
  waiting_.clear();
  for (HandedOut& h : handed_out_) h.dropped = true;
  recent_.clear();
  gap_ms_ = 0;
}

std::vector<std::string> ChatTtsQueue::stop_user(Platform platform, std::string_view user_id, std::int64_t now_ms) {
  std::vector<std::string> ids;
  if (user_id.empty()) return ids;
  std::erase_if(waiting_, [&](const ChatTtsItem& i) { return same_user(platform, user_id, i.platform, i.user_id); });
  for (HandedOut& h : handed_out_) {
    if (h.dropped || !same_user(platform, user_id, h.item.platform, h.item.user_id)) continue;
    h.dropped = true;
    ids.push_back(h.item.id);
  }
  prune_recent(now_ms);
  std::erase_if(recent_, [&](const Recent& r) {
    if (!same_user(platform, user_id, r.platform, r.user_id)) return false;
    ids.push_back(r.id);
    return true;
  });
  return ids;
}

std::uint64_t ChatTtsQueue::take_number() {
  ++counter_;
  if (counter_ == 0) ++counter_;
  return counter_;
}

void ChatTtsQueue::prune_recent(std::int64_t now_ms) {
  while (!recent_.empty() && elapsed(now_ms, recent_.front().at) > kRecentWindowMs) recent_.pop_front();
}

}  // namespace qv::engine
