#pragma once
// Chat text-to-speech settings (the `chat` member of the stored `tts` document) and the
// change a PUT brings, where every member is optional. Plain data.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::bot {

enum class ChatTtsMode { Everyone, SubsMods, Command };
QV_JSON_ENUM(ChatTtsMode, "everyone", "subs_mods", "command")

struct ChatTtsConfig {
  bool enabled = false;
  ChatTtsMode mode = ChatTtsMode::SubsMods;
  std::string command = "!tts";
  std::uint32_t cooldown_s = 15;         // per viewer
  std::uint32_t global_cooldown_s = 3;   // between any two messages
  std::uint64_t queue_limit = 5;
  std::uint64_t max_chars = 160;
  bool skip_links = true;
  bool skip_emote_spam = true;

  friend bool operator==(const ChatTtsConfig&, const ChatTtsConfig&) = default;
};
QV_JSON_RECORD(ChatTtsConfig,
               field("enabled", &Self::enabled, defaulted),
               field("mode", &Self::mode, defaulted),
               field("command", &Self::command, defaulted),
               field("cooldown_s", &Self::cooldown_s, defaulted),
               field("global_cooldown_s", &Self::global_cooldown_s, defaulted),
               field("queue_limit", &Self::queue_limit, defaulted),
               field("max_chars", &Self::max_chars, defaulted),
               field("skip_links", &Self::skip_links, defaulted),
               field("skip_emote_spam", &Self::skip_emote_spam, defaulted))

// Absent or null: no change. Only ever read.
struct ChatTtsPatch {
  std::optional<bool> enabled;
  std::optional<ChatTtsMode> mode;
  std::optional<std::string> command;
  std::optional<std::uint32_t> cooldown_s;
  std::optional<std::uint32_t> global_cooldown_s;
  std::optional<std::uint64_t> queue_limit;
  std::optional<std::uint64_t> max_chars;
  std::optional<bool> skip_links;
  std::optional<bool> skip_emote_spam;
};
QV_JSON_RECORD(ChatTtsPatch,
               field("enabled", &Self::enabled),
               field("mode", &Self::mode),
               field("command", &Self::command),
               field("cooldown_s", &Self::cooldown_s),
               field("global_cooldown_s", &Self::global_cooldown_s),
               field("queue_limit", &Self::queue_limit),
               field("max_chars", &Self::max_chars),
               field("skip_links", &Self::skip_links),
               field("skip_emote_spam", &Self::skip_emote_spam))

// Each patch member that carries a value replaces the setting; the range check of the
// whole result is the caller's, afterwards.
[[nodiscard]] ChatTtsConfig apply_patch(ChatTtsConfig config, const ChatTtsPatch& patch);

}  // namespace qv::bot
