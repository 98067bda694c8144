#pragma once
// Small text routines shared by everything the bot posts in chat: the last safety
// pass over a reply, joining pieces, counted units and the signed amount argument.
// Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/templates/template.hpp"

namespace qv::chat {

inline constexpr std::size_t kChatReplyMaxChars = 500;
inline constexpr std::int64_t kWholeNumberBound = 1'000'000'000;

// Control characters become blanks, the ends are trimmed, and leading "." and "/"
// (with the blanks after them) go, so the text can't act as a platform chat command.
// At most 500 characters.
[[nodiscard]] std::string sanitize_chat_reply(std::string_view text);

// Adds one space unless the buffer is empty or already ends in white space.
void ensure_trailing_space(std::string& buffer);

// "1 minute", "5 minutes": plain decimal, one blank, the singular only for exactly 1.
[[nodiscard]] std::string count_with_unit(std::uint64_t count, std::string_view singular, std::string_view plural);

// "shoutout.template: " and the parser's message.
[[nodiscard]] std::string shoutout_template_message(const templates::TemplateError& error);

struct BoundedWholeNumber {
  std::int64_t value = 0;
  bool ok = false;
  friend bool operator==(const BoundedWholeNumber&, const BoundedWholeNumber&) = default;
};

// An amount argument: none gives the default; otherwise trimmed, an optional sign and
// digits only, magnitude at most 1,000,000,000.
[[nodiscard]] BoundedWholeNumber parse_bounded_whole_number(std::optional<std::string_view> text,
                                                            std::int64_t default_value);

// A signed 64-bit decimal: one optional "+" or "-", then digits only. No trimming.
[[nodiscard]] std::optional<std::int64_t> parse_signed_decimal(std::string_view text);

}  // namespace qv::chat
