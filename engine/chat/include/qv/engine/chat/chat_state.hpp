#pragma once
// What the chat pipeline remembers between events: the duplicate window, the chatters
// of this stream, the auto-reply rules, budget, cooldowns and recent posts, command
// cooldowns, counters, the current poll and giveaway. The engine holds one for its
// life. Any thread: each part has its own lock, never held across a wait (except the
// giveaway's async lock, held across its points job).
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "qv/core/bot/auto_reply.hpp"
#include "qv/core/chat/autoreply.hpp"
#include "qv/core/chat/cooldown_book.hpp"
#include "qv/core/chat/custom_command.hpp"
#include "qv/core/engage/giveaway.hpp"
#include "qv/core/engage/poll.hpp"
#include "qv/core/events/recent_events.hpp"
#include "qv/engine/chat/auto_reply_budget.hpp"
#include "qv/engine/chat/balance_cooldowns.hpp"
#include "qv/engine/chat/counter_book.hpp"
#include "qv/engine/chat/recent_bot_messages.hpp"
#include "qv/engine/features/giveaway_task.hpp"
#include "qv/rt/async_mutex.hpp"

namespace qv::engine {

struct PollSlot {
  std::mutex mutex;
  std::optional<engage::Poll> poll;
  bool dirty = false;  // the polls task publishes new results
};

class ChatState {
 public:
  static constexpr std::int64_t kDedupeWindowMs = 900'000;
  static constexpr std::size_t kDedupeCapacity = 50'000;
  static constexpr std::size_t kChattersBound = 100'000;

  // True when the event is new (and remembers it).
  [[nodiscard]] bool first_sighting(const Event& event, std::int64_t now_ms);

  // Adds (platform, user id) to this stream's chatters unless full.
  void note_chatter(Platform platform, std::string_view user_id);
  // Hands the chatters over and forgets them.
  [[nodiscard]] std::set<std::pair<Platform, std::string>> take_chatters();

  void set_autoreplies(const std::vector<bot::AutoReply>& rules);
  [[nodiscard]] std::shared_ptr<const chat::PreparedAutoReplies> autoreplies() const;

  // True, remembering now, when the key was never used or its cooldown has run out.
  [[nodiscard]] bool cooldown_ok(std::string_view key, std::int64_t seconds, std::int64_t now_ms);

  std::mutex budget_mutex;
  AutoReplyBudget budget;
  std::mutex autoreply_cooldown_mutex;
  chat::AutoReplyCooldowns autoreply_cooldowns;
  std::mutex recent_bot_mutex;
  RecentBotMessages recent_bot;
  std::mutex command_cooldown_mutex;
  chat::CommandCooldowns command_cooldowns;
  std::mutex balance_mutex;
  BalanceCooldowns balance_cooldowns;
  CounterBook counters;
  PollSlot polls;
  GiveawaySlot giveaway;

 private:
  std::mutex dedupe_mutex_;
  RecentEvents dedupe_{kDedupeWindowMs, kDedupeCapacity};
  std::mutex chatters_mutex_;
  std::set<std::pair<Platform, std::string>> chatters_;
  mutable std::shared_mutex autoreplies_mutex_;
  std::shared_ptr<const chat::PreparedAutoReplies> autoreplies_ = std::make_shared<chat::PreparedAutoReplies>();
  std::mutex cooldowns_mutex_;
  chat::CooldownBook cooldowns_;
};

}  // namespace qv::engine
