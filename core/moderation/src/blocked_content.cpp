#include "qv/core/moderation/blocked_content.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "blocked_digests.hpp"
#include "qv/core/moderation/matching_text.hpp"
#include "qv/sha256.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::moderation {
namespace {

constexpr std::size_t kMinInnerPiece = 5;
constexpr std::size_t kMinJoined = 4;
constexpr std::size_t kShortToken = 4;  // never searched inside
constexpr std::size_t kMaxJoinedTokens = 4;

const BlockedContentPass kFirstPass{detail::kFirstPassWhole, detail::kFirstPassInner, 12, 14, RunCollapse::ToOne};
const BlockedContentPass kSecondPass{detail::kSecondPassWhole, detail::kSecondPassInner, 8, 10,
                                     RunCollapse::KeepDoubleGO};

std::string utf8_of(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (const char32_t c : chars) append_utf8(out, c);
  return out;
}

bool listed(std::u32string_view token, std::span<const Digest16> list) {
  const Digest16 d = digest16(utf8_of(token));
  return std::find(list.begin(), list.end(), d) != list.end();
}

// The word with its trailing "s" taken off, when what is left is long enough to count.
bool listed_as_plural(std::u32string_view token, std::span<const Digest16> list) {
  return token.size() > kShortToken && token.back() == U's' && listed(token.substr(0, token.size() - 1), list);
}

std::u32string collapse(std::u32string_view chars, RunCollapse rule) {
  std::u32string out;
  out.reserve(chars.size());
  std::size_t run = 0;
  for (const char32_t c : chars) {
    run = (!out.empty() && out.back() == c) ? run + 1 : 1;
    const std::size_t keep = (rule == RunCollapse::KeepDoubleGO && (c == U'g' || c == U'o')) ? 2 : 1;
    if (run <= keep) out.push_back(c);
  }
  return out;
}

std::u32string token_of(std::string_view word, RunCollapse rule) {
  const std::string lowered = to_lower_each_char(word);
  std::u32string chars;
  for (std::size_t at = 0; at < lowered.size();) {
    const DecodedChar d = decode_char(lowered, at);
    at += d.size;
    const char32_t c = lookalike_letter(d.value);
    if (is_alphanumeric(c)) chars.push_back(c);
  }
  return collapse(chars, rule);
}

bool any_matches(const std::vector<std::u32string>& tokens, const BlockedContentPass& pass) {
  return std::any_of(tokens.begin(), tokens.end(), [&](const std::u32string& t) {
    return matches_blocked_term(t, pass.whole, pass.inner, pass.window);
  });
}

// Runs of one-character tokens become one token ("z o r b" -> "zorb").
std::vector<std::u32string> merge_single_letters(const std::vector<std::u32string>& tokens, RunCollapse rule) {
  std::vector<std::u32string> merged;
  std::u32string letters;
  const auto flush = [&] {
    if (letters.empty()) return;
    merged.push_back(collapse(letters, rule));
    letters.clear();
  };
  for (const std::u32string& t : tokens) {
    if (t.size() == 1) {
      letters += t;
      continue;
    }
    flush();
    merged.push_back(t);
  }
  flush();
  return merged;
}

bool joined_neighbours_match(const std::vector<std::u32string>& tokens, const BlockedContentPass& pass) {
  for (std::size_t n = 2; n <= kMaxJoinedTokens && n <= tokens.size(); ++n) {
    for (std::size_t start = 0; start + n <= tokens.size(); ++start) {
      std::u32string joined;
      for (std::size_t i = start; i < start + n; ++i) joined += tokens[i];
      joined = collapse(joined, pass.collapse);
      if (joined.size() < kMinJoined || joined.size() > pass.join_max) continue;
      if (listed(joined, pass.whole) || listed_as_plural(joined, pass.whole)) return true;
    }
  }
  return false;
}

}  // namespace

Digest16 digest16(std::string_view text) {
  const Sha256Digest full = sha256(text);
  Digest16 out{};
  std::copy_n(full.begin(), out.size(), out.begin());
  return out;
}

bool matches_blocked_term(std::u32string_view token, std::span<const Digest16> whole, std::span<const Digest16> inner,
                          std::size_t window) {
  if (listed(token, whole) || listed_as_plural(token, whole)) return true;
  if (token.size() <= kShortToken) return false;
  const std::size_t longest = std::min(token.size(), window);
  for (std::size_t f = kMinInnerPiece; f <= longest; ++f) {
    for (std::size_t start = 0; start + f <= token.size(); ++start) {
      if (listed(token.substr(start, f), inner)) return true;
    }
  }
  return false;
}

bool blocked_content_pass_finds(std::string_view normalized, const BlockedContentPass& pass) {
  std::vector<std::u32string> tokens;
  for (const std::string_view word : split_unicode_ws(normalized)) {
    std::u32string token = token_of(word, pass.collapse);
    if (!token.empty()) tokens.push_back(std::move(token));
  }
  if (any_matches(tokens, pass)) return true;
  const std::vector<std::u32string> merged = merge_single_letters(tokens, pass.collapse);
  if (any_matches(merged, pass)) return true;
  return joined_neighbours_match(merged, pass);
}

bool contains_blocked_content(std::string_view text) {
  const std::string normalized = normalize_for_matching(text);
  return blocked_content_pass_finds(normalized, kFirstPass) || blocked_content_pass_finds(normalized, kSecondPass);
}

}  // namespace qv::moderation
