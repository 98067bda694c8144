#include "qv/core/diagnostics/redaction.hpp"

#include <algorithm>
#include <utility>

#include "qv/text/case_map.hpp"
#include "qv/text/utf8.hpp"

namespace qv::diagnostics {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool is_word_byte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void find_exact(std::string_view text, std::string_view value, RedactionKind kind, std::vector<SecretSpan>& spans) {
  for (auto at = text.find(value); at != npos; at = text.find(value, at + value.size())) {
    spans.push_back({at, at + value.size(), kind, false});
  }
}

void find_user_name(std::string_view text, std::string_view lower_text, bool text_keeps_length, std::string_view name,
                    std::vector<SecretSpan>& spans) {
  const auto lower_name = to_lower(name);
  if (!text_keeps_length || lower_name.size() != name.size()) {
    // Offsets of a lower-cased copy would not line up with the text: exact bytes only.
    find_exact(text, name, RedactionKind::User, spans);
    return;
  }
  for (auto at = lower_text.find(lower_name); at != npos; at = lower_text.find(lower_name, at + lower_name.size())) {
    const auto end = at + lower_name.size();
    const bool clear_before = at == 0 || !is_word_byte(static_cast<unsigned char>(lower_text[at - 1]));
    const bool clear_after = end >= lower_text.size() || !is_word_byte(static_cast<unsigned char>(lower_text[end]));
    if (clear_before && clear_after) spans.push_back({at, end, RedactionKind::User, false});
  }
}

void find_all(std::string_view text, const std::vector<std::string>& known_secrets,
              const std::vector<std::string>& user_names, std::vector<SecretSpan>& spans) {
  find_known_values(text, known_secrets, user_names, spans);
  scan_secret_patterns(text, spans);
}

// Secrets a URL or form body carries percent-encoded: scan a decoded copy and map what
// it finds back onto the whole encoded stretch.
void find_in_percent_decoded(std::string_view text, const std::vector<std::string>& known_secrets,
                             const std::vector<std::string>& user_names, std::vector<SecretSpan>& spans) {
  if (text.find('%') == npos) return;
  std::string decoded;
  std::vector<std::pair<std::size_t, std::size_t>> origin;
  decoded.reserve(text.size());
  origin.reserve(text.size());
  bool any = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto hi = hex_value(text[i + 1]);
      const auto lo = hex_value(text[i + 2]);
      const auto value = hi * 16 + lo;
      if (hi >= 0 && lo >= 0 && value >= 0x20 && value <= 0x7E) {
        decoded.push_back(static_cast<char>(value));
        origin.emplace_back(i, i + 3);
        any = true;
        i += 3;
        continue;
      }
    }
    const auto size = decode_char(text, i).size;
    for (std::size_t k = 0; k < size; ++k) {
      decoded.push_back(text[i + k]);
      origin.emplace_back(i, i + size);
    }
    i += size;
  }
  if (!any) return;
  std::vector<SecretSpan> found;
  find_all(decoded, known_secrets, user_names, found);
  for (const auto& s : found) {
    if (s.start >= s.end || s.end > decoded.size()) continue;
    const auto start = origin[s.start].first;
    const auto end = origin[s.end - 1].second;
    if (start < end) spans.push_back({start, end, s.kind, s.bracketed});
  }
}

std::vector<SecretSpan> sort_and_merge(std::vector<SecretSpan> spans) {
  std::erase_if(spans, [](const SecretSpan& s) { return s.start >= s.end; });
  std::stable_sort(spans.begin(), spans.end(), [](const SecretSpan& a, const SecretSpan& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.end != b.end) return a.end > b.end;
    return a.kind < b.kind;
  });
  std::vector<SecretSpan> merged;
  merged.reserve(spans.size());
  for (const auto& s : spans) {
    if (merged.empty() || s.start >= merged.back().end) {
      merged.push_back(s);
      continue;
    }
    auto& last = merged.back();
    if (s.end > last.end) {
      last.end = s.end;
      last.kind = std::min(last.kind, s.kind);
      last.bracketed = false;
    } else if (s.start == last.start && s.end == last.end) {
      last.kind = std::min(last.kind, s.kind);
    }
  }
  return merged;
}

}  // namespace

void find_known_values(std::string_view text, const std::vector<std::string>& known_secrets,
                       const std::vector<std::string>& user_names, std::vector<SecretSpan>& spans) {
  for (const auto& secret : known_secrets) {
    if (secret.size() >= 4) find_exact(text, secret, RedactionKind::Secret, spans);
  }
  bool lowered = false;
  std::string lower_text;
  for (const auto& name : user_names) {
    if (name.size() < 3) continue;
    if (!lowered) {
      lower_text = to_lower(text);
      lowered = true;
    }
    find_user_name(text, lower_text, lower_text.size() == text.size(), name, spans);
  }
}

std::vector<SecretSpan> find_secret_spans(std::string_view text, const std::vector<std::string>& known_secrets,
                                          const std::vector<std::string>& user_names) {
  std::vector<SecretSpan> spans;
  find_all(text, known_secrets, user_names, spans);
  find_in_percent_decoded(text, known_secrets, user_names, spans);
  return sort_and_merge(std::move(spans));
}

std::string redact_secrets(std::string_view text, const std::vector<std::string>& known_secrets,
                           const std::vector<std::string>& user_names) {
  if (text.empty()) return {};
  const auto spans = find_secret_spans(text, known_secrets, user_names);
  if (spans.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t cursor = 0;
  for (const auto& s : spans) {
    if (s.start < cursor || s.end > text.size()) continue;
    out.append(text.substr(cursor, s.start - cursor));
    if (s.bracketed) out.push_back('[');
    out.append(redaction_marker(s.kind));
    if (s.bracketed) out.push_back(']');
    cursor = s.end;
  }
  out.append(text.substr(cursor));
  return out;
}

}  // namespace qv::diagnostics
