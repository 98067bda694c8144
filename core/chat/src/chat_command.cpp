#include "qv/core/chat/chat_command.hpp"

#include <algorithm>
#include <array>

#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::chat {
namespace {

constexpr std::array<std::string_view, 17> kKnownBots{"own3d",
                                                      "moobot",
                                                      "botrix",
                                                      "wizebot",
                                                      "kickbot",
                                                      "nightbot",
                                                      "fossabot",
                                                      "sery_bot",
                                                      "streamlabs",
                                                      "soundalerts",
                                                      "botrixoficial",
                                                      "kofistreambot",
                                                      "commanderroot",
                                                      "streamelements",
                                                      "streamstickers",
                                                      "frostytoolsdotcom",
                                                      "pokemoncommunitygame"};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ascii_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

bool is_valid_command_word(std::string_view word) {
  if (word.size() < 2 || word.size() > 33 || word.front() != '!') return false;
  for (std::size_t i = 1; i < word.size();) {
    const DecodedChar d = decode_char(word, i);
    if (!d.valid) return false;
    if (d.value != '-' && d.value != '_' && !is_alphanumeric(d.value)) return false;
    i += d.size;
  }
  return true;
}

std::vector<std::string_view> words_of(const bot::Command& c) {
  std::vector<std::string_view> words{c.name};
  words.insert(words.end(), c.aliases.begin(), c.aliases.end());
  return words;
}

}  // namespace

std::optional<ChatCommand> parse_chat_command(std::string_view message) {
  const std::string_view rest = trim_start_unicode_ws(message);
  if (!rest.starts_with('!')) return std::nullopt;
  std::vector<std::string_view> pieces = split_unicode_ws(rest);
  if (pieces.empty() || pieces.front().size() == 1) return std::nullopt;
  ChatCommand out{pieces.front(), {}};
  const std::size_t n = std::min(pieces.size() - 1, kMaxCommandArgs);
  out.args.assign(pieces.begin() + 1, pieces.begin() + 1 + static_cast<std::ptrdiff_t>(n));
  return out;
}

bool command_matches(const bot::Command& command, std::string_view word) {
  if (equal_ascii_nocase(command.name, word)) return true;
  return std::any_of(command.aliases.begin(), command.aliases.end(),
                     [&](const std::string& alias) { return equal_ascii_nocase(alias, word); });
}

std::string CommandError::message() const {
  switch (kind) {
    case Kind::BadName:
      return "command names start with ! and have no spaces, like !discord";
    case Kind::EmptyReply:
      return "the reply can't be empty";
    case Kind::BadReply:
      return "reply: " + template_error.message();
    case Kind::NameTaken:
      return "'" + name + "' is already used by another command";
  }
  return {};
}

Result<void, CommandError> check_command(const bot::Command& command, const std::vector<bot::Command>& stored) {
  const std::vector<std::string_view> words = words_of(command);
  for (const std::string_view word : words)
    if (!is_valid_command_word(word)) return fail(CommandError{CommandError::Kind::BadName, {}, {}});
  if (trim_unicode_ws(command.response).empty()) return fail(CommandError{CommandError::Kind::EmptyReply, {}, {}});
  if (auto parsed = templates::parse_template(command.response); !parsed)
    return fail(CommandError{CommandError::Kind::BadReply, parsed.error(), {}});
  for (const bot::Command& other : stored) {
    if (other.id == command.id) continue;
    const std::vector<std::string_view> theirs = words_of(other);
    for (const std::string_view mine : words)
      for (const std::string_view their : theirs)
        if (equal_ascii_nocase(mine, their))
          return fail(CommandError{CommandError::Kind::NameTaken, {}, std::string(mine)});
  }
  return {};
}

bool is_known_bot(std::string_view name) {
  std::string_view trimmed = trim_unicode_ws(name);
  while (trimmed.starts_with('@')) trimmed.remove_prefix(1);
  const std::string lower = to_lower(trimmed);
  return std::find(kKnownBots.begin(), kKnownBots.end(), lower) != kKnownBots.end();
}

}  // namespace qv::chat
