#pragma once
// ChatTtsQueue: the chat messages waiting to be read aloud, the ones handed out (to the
// chat speech task, or held by an approval while its speech is made), and what was read
// lately with its audio. Plain data; the engine keeps it behind ChatSpeech's mutex and
// every call here is made with that mutex held.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "qv/core/events/platform.hpp"

namespace qv::engine {

struct ChatTtsItem {
  std::string id;
  std::string text;
  std::string event_id;
  std::optional<std::string> source_id;  // the platform's id of the message
  std::optional<std::string> user_id;    // the sender's platform user id
  Platform platform = Platform::Twitch;
  friend bool operator==(const ChatTtsItem&, const ChatTtsItem&) = default;
};

enum class ChatTtsPush : std::uint8_t { Queued, Full, CoolingDown };

// What `next` answers.
struct ChatTtsIdle {
  friend bool operator==(const ChatTtsIdle&, const ChatTtsIdle&) = default;
};
struct ChatTtsWait {
  std::int64_t ms = 0;  // left until the pacing allows the next item
  friend bool operator==(const ChatTtsWait&, const ChatTtsWait&) = default;
};
struct ChatTtsHandOut {
  std::uint64_t number = 0;
  std::string id;
  std::string text;
  friend bool operator==(const ChatTtsHandOut&, const ChatTtsHandOut&) = default;
};
using ChatTtsNext = std::variant<ChatTtsIdle, ChatTtsWait, ChatTtsHandOut>;

struct ChatTtsResolved {
  bool spoken = false;
  // Audio that fell out of the recent list; the caller deletes it.
  std::optional<std::string> expired_audio;
  friend bool operator==(const ChatTtsResolved&, const ChatTtsResolved&) = default;
};

class ChatTtsQueue {
 public:
  static constexpr std::size_t kRecentLimit = 24;
  static constexpr std::size_t kRecentAudioLimit = 24;
  static constexpr std::int64_t kRecentWindowMs = 120'000;
  static constexpr std::size_t kCooldownAuthors = 2'000;

  // Queues the item unless `queue_limit` items wait (0 counts as 1) or the sender spoke
  // less than `cooldown_s` ago. A full queue leaves the sender's cooldown alone.
  [[nodiscard]] ChatTtsPush push(ChatTtsItem item, std::string_view sender_key, std::uint64_t queue_limit,
                                 std::uint32_t cooldown_s, std::int64_t now_ms);
  // Whether the sender may speak now; a yes starts their cooldown.
  [[nodiscard]] bool allow_author(std::string_view sender_key, std::uint32_t cooldown_s, std::int64_t now_ms);

  // Idle while an item is being spoken or nothing waits; a wait while the last spoken
  // item is closer than the longer of the cooldown and its audio's gap; otherwise the
  // oldest waiting item, now in progress.
  [[nodiscard]] ChatTtsNext next(std::int64_t now_ms, std::uint32_t global_cooldown_s);
  // Puts an approved item aside while its speech is made; its number for `resolve`.
  [[nodiscard]] std::uint64_t hold(ChatTtsItem item);
  // Ends a handed-out or held item. It counts as spoken only when it is still there, was
  // not stopped meanwhile, and `allowed` is true; `audio` is then remembered.
  [[nodiscard]] ChatTtsResolved resolve(std::uint64_t number, std::optional<std::string> audio, bool allowed,
                                        std::int64_t now_ms, std::int64_t gap_ms);

  // Drops what waits, stops what is out, forgets what was read lately.
  void stop_all();
  // Drops that viewer's waiting items and stops their handed-out and recently read
  // ones; the ids of the stopped ones. An empty user id matches nothing.
  [[nodiscard]] std::vector<std::string> stop_user(Platform platform, std::string_view user_id, std::int64_t now_ms);

  // Audio of the last spoken items, oldest first; old-audio pruning keeps these.
  [[nodiscard]] std::vector<std::string> recent_audio() const { return {recent_audio_.begin(), recent_audio_.end()}; }
  [[nodiscard]] std::size_t waiting() const { return waiting_.size(); }

 private:
  struct HandedOut {
    ChatTtsItem item;
    std::uint64_t number = 0;
    bool playing = false;  // taken by the speech task (not held by an approval)
    bool dropped = false;
  };
  struct Recent {
    std::string id;
    Platform platform = Platform::Twitch;
    std::optional<std::string> user_id;
    std::int64_t at = 0;
  };

  [[nodiscard]] std::uint64_t take_number();
  void prune_recent(std::int64_t now_ms);

  std::deque<ChatTtsItem> waiting_;
  std::vector<HandedOut> handed_out_;
  std::deque<Recent> recent_;
  std::deque<std::string> recent_audio_;
  std::unordered_map<std::string, std::int64_t> cooldowns_;
  std::optional<std::int64_t> last_spoken_at_;
  std::int64_t gap_ms_ = 0;
  std::uint64_t counter_ = 0;
};

}  // namespace qv::engine
