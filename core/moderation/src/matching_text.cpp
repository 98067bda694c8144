#include "qv/core/moderation/matching_text.hpp"

#include <vector>

#include "qv/text/ascii_case.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/normalize.hpp"
#include "qv/text/utf8.hpp"

namespace qv::moderation {
namespace {

bool is_dropped_control(char32_t c) {
  if (c <= 0x1F) return c < 0x09 || c > 0x0D;
  return c >= 0x7F && c <= 0x9F && c != 0x85;
}

bool all_ascii(std::string_view text) {
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

// Dropped by both forms wherever it stands.
bool is_invisible(char32_t c) {
  switch (c) {
    case 0x00AD:
    case 0x034F:
    case 0x061C:
    case 0x180E:
    case 0xFEFF:
      return true;
    default:
      break;
  }
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
         (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
         (c >= 0xE0000 && c <= 0xE007F);
}

}  // namespace

char32_t lookalike_letter(char32_t c) {
  switch (c) {
    case U'4':
    case U'@':
    case 0x03B1:
    case 0x0430:
      return U'a';
    case U'8':
    case 0x03B2:
    case 0x0432:
      return U'b';
    case 0x0441:
      return U'c';
    case U'3':
    case 0x03B5:
    case 0x0435:
      return U'e';
    case U'9':
    case 0x0261:
      return U'g';
    case U'!':
    case U'1':
    case U'|':
    case 0x03B9:
    case 0x0456:
      return U'i';
    case 0x0458:
      return U'j';
    case 0x03BA:
    case 0x043A:
      return U'k';
    case 0x043C:
      return U'm';
    case 0x03B7:
    case 0x043D:
      return U'n';
    case U'0':
    case 0x03BF:
    case 0x043E:
      return U'o';
    case 0x03C1:
    case 0x0440:
      return U'p';
    case U'$':
    case U'5':
    case 0x0455:
      return U's';
    case U'7':
    case 0x03C4:
    case 0x0442:
      return U't';
    case 0x03BD:
      return U'v';
    case 0x03C7:
    case 0x0445:
      return U'x';
    case 0x0443:
      return U'y';
    default:
      return c;
  }
}

std::string normalize_for_matching(std::string_view text) {
  // Pure ASCII is already decomposed; only the controls can go.
  if (all_ascii(text)) {
    std::string out(text);
    std::erase_if(out, [](char ch) { return is_dropped_control(static_cast<unsigned char>(ch)); });
    return out;
  }
  const std::string decomposed = nfkd(text);
  std::string out;
  out.reserve(decomposed.size());
  for (std::size_t at = 0; at < decomposed.size();) {
    const DecodedChar d = decode_char(decomposed, at);
    const std::string_view bytes(decomposed.data() + at, d.size);
    at += d.size;
    if (is_invisible(d.value) || is_dropped_control(d.value)) continue;
    out += bytes;
  }
  return out;
}

std::string lookalike_skeleton(std::string_view text) {
  const std::string lowered = all_ascii(text) ? ascii_lower(text) : to_lower_each_char(nfkd(text));

  // Words are the runs of alphanumeric characters once look-alikes are mapped ("!" joins).
  std::vector<std::u32string> words;
  std::u32string current;
  for (std::size_t at = 0; at < lowered.size();) {
    const DecodedChar d = decode_char(lowered, at);
    at += d.size;
    if (is_invisible(d.value)) continue;
    const char32_t c = lookalike_letter(d.value);
    if (is_alphanumeric(c)) {
      current.push_back(c);
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) words.push_back(std::move(current));

  // Single letters gather into one word until a longer word closes them.
  std::vector<std::u32string> merged;
  std::u32string pending;
  for (std::u32string& word : words) {
    if (word.size() == 1) {
      pending += word;
      continue;
    }
    if (!pending.empty()) {
      merged.push_back(std::move(pending));
      pending.clear();
    }
    merged.push_back(std::move(word));
  }
  if (!pending.empty()) merged.push_back(std::move(pending));

  std::string out;
  out.reserve(lowered.size());
  for (const std::u32string& word : merged) {
    if (!out.empty()) out += ' ';
    char32_t previous = 0;
    bool first = true;
    for (const char32_t c : word) {
      if (!first && c == previous) continue;
      append_utf8(out, c);
      previous = c;
      first = false;
    }
  }
  return out;
}

}  // namespace qv::moderation
