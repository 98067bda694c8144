#include "qv/core/diagnostics/secret_scan.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "qv/text/ascii_case.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::diagnostics {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Tried in this order at each position: a longer name must come before its prefixes.
// clang-format off
constexpr std::array<std::string_view, 48> kSensitiveKeys = {
    "x-amz-security-token", "x-amz-signature", "webhook_secret", "signing_secret", "install_secret",
    "client_secret", "code_verifier", "access_token", "refresh_token", "authorization",
    "x-auth-token", "x-csrf-token", "obsidian_key", "obs_password", "private_key",
    "webhook_url", "oauth_code", "session_id", "passphrase", "stream_key",
    "streamkey", "stream_id", "streamid", "id_token", "csrf_token",
    "set-cookie", "x-api-key", "auth_code", "signature", "password",
    "webhook", "api_key", "apikey", "session", "passwd",
    "secret", "bearer", "cookie", "ticket", "token",
    "pass", "auth", "pair", "code", "jwt",
    "pwd", "key", "sig"};

struct TokenPrefix {
  std::string_view prefix;  // lower case
  std::size_t min_len;
};
constexpr std::array<TokenPrefix, 15> kTokenPrefixes = {{
    {"live_", 8},              // Twitch stream key
    {"oauth:", 9},             // Twitch chat token
    {"sk_live_", 11},          // Stripe secret keys
    {"sk_test_", 11},
    {"whsec_", 9},             // Stripe webhook signing secret
    {"ghp_", 7},               // GitHub tokens
    {"gho_", 7},
    {"ghu_", 7},
    {"aiza", 7},               // Google API key
    {"xoxb-", 8},              // Slack tokens
    {"xoxp-", 8},
    {"qvr_", 7},
    {"qv_key_", 10},
    {"qva_", 7},
    {"age-secret-key-1", 19},  // age identity
}};
// clang-format on

bool is_alpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_alnum(unsigned char c) { return is_alpha(c) || is_digit(c); }
bool is_word_byte(unsigned char c) { return is_alnum(c) || c == '_'; }
bool is_hex(unsigned char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_blank(unsigned char c) { return c == ' ' || c == '\t'; }
bool is_line_blank(unsigned char c) { return is_blank(c) || c == '\n' || c == '\r'; }
bool one_of(unsigned char c, std::string_view set) { return set.find(static_cast<char>(c)) != npos; }

unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

std::string ascii_upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The byte length of the white-space character at `i`, or 0 when there is none there.
std::size_t white_space_at(std::string_view s, std::size_t i) {
  const auto c = byte_at(s, i);
  if (c < 0x80) return (c == ' ' || (c >= '\t' && c <= '\r')) ? 1 : 0;
  const auto d = decode_char(s, i);
  return d.valid && is_white_space(d.value) ? d.size : 0;
}

std::size_t next_char(std::string_view s, std::size_t i) {
  if (i >= s.size()) return i + 1;
  return i + decode_char(s, i).size;
}

bool starts_at(std::string_view s, std::size_t i, std::string_view what) {
  return i <= s.size() && s.substr(i).starts_with(what);
}

// --- 1. user folders -------------------------------------------------------------------

std::size_t user_folder_prefix(std::string_view lower, std::size_t i) {
  const auto rest = lower.size() - i;
  if (rest >= 7) {
    const auto s = lower.substr(i, 7);
    if ((s[0] == '/' || s[0] == '\\') && s.substr(1, 5) == "users" && (s[6] == '/' || s[6] == '\\')) return 7;
    if (s.starts_with("/home/")) return 6;
    return 0;
  }
  return (rest == 6 && lower.substr(i) == "/home/") ? 6 : 0;
}

bool joins_user_name(std::string_view text, std::size_t from) {
  const auto sep = text.find_first_of("/\\", from);
  if (sep == npos) return false;
  const auto stretch = text.substr(from, sep - from);
  if (stretch.empty() || stretch.size() > 32 || stretch.front() == ' ' || stretch.back() == ' ') return false;
  for (const char c : stretch) {
    if (one_of(static_cast<unsigned char>(c), "\t\n\r\"&'),:;=>?]`}")) return false;
  }
  return true;
}

void scan_user_folders(std::string_view text, std::vector<SecretSpan>& spans) {
  const auto lower = ascii_lower(text);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto prefix = user_folder_prefix(lower, i);
    if (prefix == 0 || (i > 0 && !one_of(byte_at(text, i - 1), "\t\n\f\r \"'(,/:;<=[\\{|"))) {
      ++i;
      continue;
    }
    const auto start = i + prefix;
    auto end = start;
    int spaces = 0;
    while (end < text.size()) {
      const auto c = byte_at(text, end);
      if (one_of(c, "\t\n\r\"&'),/;=>?\\]`}")) break;
      if (c == ' ') {
        if (spaces >= 2 || end == start || !joins_user_name(text, end + 1)) break;
        ++spaces;
      }
      ++end;
    }
    const auto name = text.substr(start, end - start);
    // A folder that was masked before stops at the marker's closing bracket.
    const bool masked = name == "[REDACTED_USER" && end < text.size() && text[end] == ']';
    const bool excluded = name.empty() || masked || name == "Public" || name == "Shared" || name == "Default" ||
                          name == "All Users" || name == "\u2022\u2022\u2022" || name == "Default User" ||
                          name == kRedactedUserMarker;
    if (excluded) {
      ++i;
      continue;
    }
    spans.push_back({start, end, RedactionKind::User, false});
    i = end;
  }
}

// --- 2. key blocks ---------------------------------------------------------------------

bool is_key_material_line(std::string_view line) {
  if (line.empty()) return true;
  for (const auto head : {"Proc-Type:", "DEK-Info:", "Version:", "Comment:"}) {
    if (line.starts_with(head)) return true;
  }
  if (line.size() < 4) return false;
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if (!is_alnum(b) && b != '+' && b != '/' && b != '=') return false;
  }
  return true;
}

std::size_t trim_line_breaks(std::string_view text, std::size_t from, std::size_t end) {
  while (end > from && (text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
  return end;
}

void scan_key_blocks(std::string_view text, std::vector<SecretSpan>& spans) {
  const auto upper = ascii_upper(text);
  const std::string_view up(upper);
  std::size_t from = 0;
  while (true) {
    const auto begin = up.find("-----BEGIN ", from);
    if (begin == npos) return;
    const auto close = up.find("-----", begin + 11);
    if (close == npos) return;
    const auto label = up.substr(begin + 11, close - begin - 11);
    const auto after = close + 5;
    if (label.find("PRIVATE KEY") == npos && label.find("SECRET KEY") == npos) {
      from = after;
      continue;
    }
    auto body = after;
    if (starts_at(text, body, "\r\n")) {
      body += 2;
    } else if (starts_at(text, body, "\n")) {
      body += 1;
    }
    const auto end_line = up.find("-----END ", body);
    if (end_line != npos) {
      const auto end = trim_line_breaks(text, body, end_line);
      if (end > body) spans.push_back({body, end, RedactionKind::Secret, false});
      from = end_line + 5;
      continue;
    }
    // No closing line: the block was cut off, take what still looks like key material.
    auto taken = body;
    while (taken < text.size()) {
      const auto lf = text.find('\n', taken);
      const auto line_end = lf == npos ? text.size() : lf;
      if (!is_key_material_line(trim_unicode_ws(text.substr(taken, line_end - taken)))) break;
      taken = lf == npos ? text.size() : lf + 1;
    }
    const auto end = trim_line_breaks(text, body, taken);
    if (end > body) spans.push_back({body, end, RedactionKind::Secret, false});
    from = taken;
  }
}

// --- 3. URLs ---------------------------------------------------------------------------

bool is_scheme_byte(unsigned char c) { return is_alnum(c) || c == '+' || c == '-' || c == '.'; }

bool is_stream_scheme(std::string_view scheme) {
  for (const auto s : {"rtmp", "rtmps", "rtmpt", "rtmpe", "rtmpte", "srt", "srtla", "rist", "whip"}) {
    if (scheme == s) return true;
  }
  return false;
}

// Everything after the first "/" that follows `marker`, when such a "/" exists.
bool webhook_token(std::string_view lower_rest, std::string_view marker, std::size_t base, std::size_t rest_end,
                   std::vector<SecretSpan>& spans) {
  const auto at = lower_rest.find(marker);
  if (at == npos) return false;
  const auto slash = lower_rest.find('/', at + marker.size());
  if (slash == npos) return false;
  if (base + slash + 1 < rest_end) spans.push_back({base + slash + 1, rest_end, RedactionKind::Secret, false});
  return true;
}

void scan_stream_key(std::string_view scheme, std::string_view lower_path, std::size_t base,
                     std::vector<SecretSpan>& spans) {
  const auto path_end = base + lower_path.size();
  if (is_stream_scheme(scheme)) {
    const auto first = lower_path.find('/');
    if (first == npos) return;
    const auto second = lower_path.find('/', first + 1);
    if (second != npos) {
      if (second + 1 < lower_path.size()) spans.push_back({base + second + 1, path_end, RedactionKind::Secret, false});
    } else if (scheme == "whip" && first + 1 < lower_path.size()) {
      spans.push_back({base + first + 1, path_end, RedactionKind::Secret, false});
    }
    return;
  }
  if (scheme != "http" && scheme != "https") return;
  std::string_view marker = "/whip/";
  auto at = lower_path.find(marker);
  if (at == npos) {
    marker = "/webrtc/publish/";
    at = lower_path.find(marker);
  }
  if (at != npos && at + marker.size() < lower_path.size()) {
    spans.push_back({base + at + marker.size(), path_end, RedactionKind::Secret, false});
  }
}

void scan_urls(std::string_view text, std::vector<SecretSpan>& spans) {
  const auto lower_text = ascii_lower(text);
  const std::string_view lower(lower_text);
  std::size_t from = 0;
  while (true) {
    const auto sep = lower.find("://", from);
    if (sep == npos) return;
    auto scheme_start = sep;
    while (scheme_start > from && is_scheme_byte(byte_at(lower, scheme_start - 1))) --scheme_start;
    const auto scheme = lower.substr(scheme_start, sep - scheme_start);
    const auto r0 = sep + 3;
    auto r1 = r0;
    while (r1 < text.size() && !one_of(byte_at(text, r1), "\t\n\f\r \"')<>`")) ++r1;
    const auto rest = lower.substr(r0, r1 - r0);

    const auto authority = rest.substr(0, rest.find_first_of("/?#"));
    const auto at = authority.rfind('@');
    if (at != npos && at > 0) spans.push_back({r0, r0 + at, RedactionKind::Secret, false});

    if (!webhook_token(rest, "/api/webhooks/", r0, r1, spans) && !webhook_token(rest, "/services/", r0, r1, spans)) {
      auto path = rest.substr(0, rest.find_first_of("?#"));
      while (!path.empty() && path.back() == '/') path.remove_suffix(1);
      scan_stream_key(scheme, path, r0, spans);
    }
    from = r1;
  }
}

// --- 4. key-value pairs ----------------------------------------------------------------

enum class PairForm : std::uint8_t { EscapedJson, Json, Plain };

struct PairMatch {
  std::string_view key;
  PairForm form = PairForm::Plain;
  char separator = ':';
  std::size_t value_at = 0;  // just after the separator
};

std::size_t skip_json_colon(std::string_view lower, std::size_t i) {
  while (i < lower.size() && is_line_blank(byte_at(lower, i))) ++i;
  return (i < lower.size() && lower[i] == ':') ? i + 1 : npos;
}

std::optional<PairMatch> match_pair(std::string_view lower, std::size_t i) {
  const char first = lower[i];
  const bool plain_may_start =
      is_alpha(static_cast<unsigned char>(first)) && (i == 0 || !is_alnum(byte_at(lower, i - 1)));
  if (first != '\\' && first != '"' && !plain_may_start) return std::nullopt;
  for (const auto key : kSensitiveKeys) {
    if (first == '\\' && starts_at(lower, i, "\\\"") && starts_at(lower, i + 2, key) &&
        starts_at(lower, i + 2 + key.size(), "\\\"")) {
      const auto v = skip_json_colon(lower, i + 4 + key.size());
      if (v != npos) return PairMatch{key, PairForm::EscapedJson, ':', v};
    }
    if (first == '"' && key != "code" && starts_at(lower, i + 1, key) && starts_at(lower, i + 1 + key.size(), "\"")) {
      const auto v = skip_json_colon(lower, i + 2 + key.size());
      if (v != npos) return PairMatch{key, PairForm::Json, ':', v};
    }
    if (plain_may_start && key[0] == first && starts_at(lower, i, key) && i + key.size() < lower.size()) {
      const char sep = lower[i + key.size()];
      if (sep != '=' && sep != ':') continue;
      const unsigned char before = i > 0 ? byte_at(lower, i - 1) : 0;
      if (key == "code" && (sep != '=' || !one_of(before, "?&") || i == 0)) continue;
      if (key == "pair" && (sep != '=' || !one_of(before, "?&#") || i == 0)) continue;
      return PairMatch{key, PairForm::Plain, sep, i + key.size() + 1};
    }
  }
  return std::nullopt;
}

std::size_t value_run_end(std::string_view text, std::size_t i) {
  while (i < text.size()) {
    if (one_of(byte_at(text, i), "\"&'),;]|}") || white_space_at(text, i) > 0) break;
    i = next_char(text, i);
  }
  return std::min(i, text.size());
}

bool ascii_iequals(std::string_view a, std::string_view b) { return ascii_lower(a) == b; }

void scan_key_values(std::string_view text, std::vector<SecretSpan>& spans) {
  const auto lower_text = ascii_lower(text);
  const std::string_view lower(lower_text);
  const auto n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const auto m = match_pair(lower, i);
    if (!m) {
      i = next_char(text, i);
      continue;
    }
    auto vs = m->value_at;
    if (m->form == PairForm::Plain) {
      while (vs < n && is_blank(byte_at(text, vs))) ++vs;
    } else {
      while (vs < n && is_line_blank(byte_at(text, vs))) ++vs;
    }
    if (vs >= n) return;

    std::size_t v0 = vs;
    std::size_t v1 = vs;
    std::size_t next = 0;
    bool quoted = false;
    if (m->form == PairForm::EscapedJson && starts_at(text, vs, "\\\"")) {
      quoted = true;
      v0 = vs + 2;
      v1 = n;
      next = n;
      for (auto q = v0; q < n; ++q) {
        const char c = text[q];
        if (c == '\n' || c == '\r') {
          v1 = next = q;
          break;
        }
        if (c != '"') continue;
        std::size_t slashes = 0;
        while (q - slashes > v0 && text[q - slashes - 1] == '\\') ++slashes;
        if (slashes == 0 || slashes % 4 == 1) {
          v1 = slashes == 0 ? q : q - 1;
          next = q + 1;
          break;
        }
      }
    } else if (text[vs] == '"' || text[vs] == '\'') {
      quoted = true;
      const char quote = text[vs];
      auto q = vs + 1;
      while (q < n && text[q] != quote) q += text[q] == '\\' ? 2 : 1;
      v0 = vs + 1;
      v1 = std::min(q, n);
      next = q < n ? q + 1 : n;
    } else {
      const auto run_end = value_run_end(text, vs);
      v1 = run_end;
      if ((m->key == "cookie" || m->key == "set-cookie") && m->separator == ':') {
        auto e = vs;
        while (e < n && !one_of(byte_at(text, e), "\n\r\"'")) ++e;
        v1 = vs + trim_end_unicode_ws(text.substr(vs, e - vs)).size();
      } else if (m->key == "authorization" && m->separator == ':') {
        const auto scheme = text.substr(vs, run_end - vs);
        if (ascii_iequals(scheme, "basic") || ascii_iequals(scheme, "bearer")) {
          // The credential after the scheme word is the bare-word rule's.
          i = run_end;
          continue;
        }
        auto b = run_end;
        while (b < n && is_blank(byte_at(text, b))) ++b;
        const auto second = value_run_end(text, b);
        if (b > run_end && second > b) v1 = second;
      }
    }
    if (v1 > v0 && !is_placeholder_value(text.substr(v0, v1 - v0))) {
      spans.push_back({v0, v1, RedactionKind::Secret, false});
    }
    if (quoted) {
      i = next;
    } else {
      i = v1 > v0 ? v1 : next_char(text, vs);
    }
  }
}

// --- 5. bare words ---------------------------------------------------------------------

bool looks_like_jwt(std::string_view word) {
  if (!word.starts_with("eyJ")) return false;
  const auto a = word.find('.');
  if (a == npos) return false;
  const auto b = word.find('.', a + 1);
  if (b == npos || word.find('.', b + 1) != npos) return false;
  return a > 0 && b > a + 1 && b + 1 < word.size();
}

bool looks_random(std::string_view word) {
  if (word.size() < 24) return false;
  bool digit = false, lower = false, upper = false, underscore = false;
  for (const char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    if (is_digit(c)) {
      digit = true;
    } else if (c >= 'a' && c <= 'z') {
      lower = true;
    } else if (c >= 'A' && c <= 'Z') {
      upper = true;
    } else if (c == '_') {
      underscore = true;
    } else if (c != '-') {
      return false;
    }
  }
  if (digit) return lower && (upper || underscore);
  return word.size() >= 28 && upper && lower && underscore;
}

bool is_bare_token(std::string_view word) {
  const auto lower = ascii_lower(word);
  for (const auto& p : kTokenPrefixes) {
    if (lower.starts_with(p.prefix) && word.size() >= p.min_len) return true;
  }
  return looks_like_jwt(word) || looks_random(word);
}

void scan_bare_words(std::string_view text, std::vector<SecretSpan>& spans) {
  const auto n = text.size();
  bool credential_next = false;
  const auto breaks_word = [&](std::size_t i) {
    const auto c = byte_at(text, i);
    if (one_of(c, "\"&'(),;<>[]{}")) return true;
    if (c == '=' && !credential_next) return true;
    return white_space_at(text, i) > 0;
  };
  std::size_t i = 0;
  while (i < n) {
    if (breaks_word(i)) {
      i = next_char(text, i);
      continue;
    }
    const auto start = i;
    while (i < n && !breaks_word(i)) i = next_char(text, i);
    i = std::min(i, n);
    const auto word = text.substr(start, i - start);
    if (credential_next) {
      credential_next = false;
      if (!is_placeholder_value(word)) spans.push_back({start, i, RedactionKind::Secret, false});
      continue;
    }
    const auto lower = ascii_lower(word);
    if (lower == "basic" || lower == "bearer") {
      credential_next = true;
      continue;
    }
    if (is_bare_token(word)) spans.push_back({start, i, RedactionKind::Secret, false});
  }
}

// --- 6. API keys -----------------------------------------------------------------------

void scan_api_keys(std::string_view text, std::vector<SecretSpan>& spans) {
  const auto lower = ascii_lower(text);
  std::size_t from = 0;
  while (true) {
    const auto at = lower.find("qv_key_", from);
    if (at == npos) return;
    auto end = at + 7;
    while (end < lower.size() && (is_word_byte(byte_at(lower, end)) || lower[end] == '-')) ++end;
    const auto run = end - at - 7;
    if (run >= 3) spans.push_back({at, end, RedactionKind::Secret, false});
    from = run == 0 ? end + 1 : end;
  }
}

// --- 7. e-mail addresses ---------------------------------------------------------------

bool is_local_byte(unsigned char c) { return is_alnum(c) || one_of(c, "%+-._"); }
bool is_domain_byte(unsigned char c) { return is_alnum(c) || c == '-' || c == '.'; }

bool is_mail_domain(std::string_view domain) {
  if (domain.size() < 4 || domain.find("..") != npos) return false;
  const auto dot = domain.rfind('.');
  if (dot == npos) return false;
  const auto top = domain.substr(dot + 1);
  if (top.size() < 2) return false;
  for (const char c : top) {
    if (!is_alpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void scan_emails(std::string_view text, std::vector<SecretSpan>& spans) {
  std::size_t floor = 0;  // the end of the previous address
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '@') {
      ++i;
      continue;
    }
    auto local = i;
    while (local > floor && is_local_byte(byte_at(text, local - 1))) --local;
    while (local < i && text[local] == '.') ++local;
    auto end = i + 1;
    while (end < text.size() && is_domain_byte(byte_at(text, end))) ++end;
    while (end > i + 1 && (text[end - 1] == '-' || text[end - 1] == '.')) --end;
    if (local < i && is_mail_domain(text.substr(i + 1, end - i - 1))) {
      spans.push_back({local, end, RedactionKind::Email, false});
      floor = end;
      i = end;
      continue;
    }
    ++i;
  }
}

// --- 8. IP addresses -------------------------------------------------------------------

bool parse_ipv4(std::string_view s) {
  int parts = 0;
  std::size_t i = 0;
  while (true) {
    const auto start = i;
    unsigned value = 0;
    while (i < s.size() && is_digit(byte_at(s, i)) && i - start < 4) value = value * 10 + (s[i++] - '0');
    const auto len = i - start;
    if (len == 0 || len > 3 || value > 255 || (len > 1 && s[start] == '0')) return false;
    ++parts;
    if (i == s.size()) return parts == 4;
    if (s[i] != '.' || parts == 4) return false;
    ++i;
  }
}

// Groups of one side of "::"; an IPv4 tail counts as two and is allowed last only.
std::optional<int> ipv6_groups(std::string_view s, bool tail_may_hold_ipv4) {
  if (s.empty()) return 0;
  int groups = 0;
  std::size_t i = 0;
  while (true) {
    const auto colon = s.find(':', i);
    const auto group = s.substr(i, colon == npos ? npos : colon - i);
    if (colon == npos && tail_may_hold_ipv4 && group.find('.') != npos) {
      if (!parse_ipv4(group)) return std::nullopt;
      return groups + 2;
    }
    if (group.empty() || group.size() > 4) return std::nullopt;
    for (const char c : group) {
      if (!is_hex(static_cast<unsigned char>(c))) return std::nullopt;
    }
    ++groups;
    if (colon == npos) return groups;
    i = colon + 1;
  }
}

bool parse_ipv6(std::string_view s) {
  const auto gap = s.find("::");
  if (gap == npos) {
    const auto groups = ipv6_groups(s, true);
    return groups && *groups == 8;
  }
  const auto head = s.substr(0, gap);
  const auto tail = s.substr(gap + 2);
  if (tail.find("::") != npos) return false;
  const auto h = ipv6_groups(head, false);
  const auto t = ipv6_groups(tail, true);
  return h && t && *h + *t <= 7;
}

bool parse_ip(std::string_view s) { return parse_ipv4(s) || parse_ipv6(s); }

bool is_zone_byte(unsigned char c) { return is_alnum(c) || c == '.' || c == '_' || c == '-'; }
bool is_ip_byte(unsigned char c) { return is_hex(c) || c == '.' || c == ':'; }

void scan_ips(std::string_view text, std::vector<SecretSpan>& spans) {
  std::vector<SecretSpan> found;
  const auto n = text.size();
  bool brackets = true;
  std::size_t i = 0;
  while (i < n) {
    const auto c = byte_at(text, i);
    if (c == '[' && brackets) {
      const auto close = text.find(']', i + 1);
      if (close == npos) {
        brackets = false;
        ++i;
        continue;
      }
      auto inside = text.substr(i + 1, close - i - 1);
      inside = inside.substr(0, inside.find('%'));
      if (parse_ip(inside)) {
        found.push_back({i, close + 1, RedactionKind::Ip, true});
        i = close + 1;
      } else {
        ++i;
      }
      continue;
    }
    if (!is_ip_byte(c) || (i > 0 && is_word_byte(byte_at(text, i - 1)))) {
      ++i;
      continue;
    }
    auto end = i;
    while (end < n && is_ip_byte(byte_at(text, end))) ++end;
    if (end < n && text[end] == '%') {
      ++end;
      while (end < n && is_zone_byte(byte_at(text, end))) ++end;
    }
    const auto token_end = end;
    const auto refuse = [&] {
      const auto first = text.substr(i, token_end - i).find_first_of(".:");
      i = first == npos ? token_end : i + first + 1;
    };
    if (token_end < n && is_word_byte(byte_at(text, token_end))) {
      refuse();
      continue;
    }
    auto token = text.substr(i, token_end - i);
    while (!token.empty() && token.back() == '.') token.remove_suffix(1);
    const auto cut = token.substr(0, token.find('%'));
    if (!cut.empty() && parse_ip(cut)) {
      found.push_back({i, i + token.size(), RedactionKind::Ip, false});
      i = token_end;
      continue;
    }
    const auto port = cut.rfind(':');
    if (port != npos && port + 1 < cut.size() && parse_ipv4(cut.substr(0, port))) {
      bool digits = true;
      for (const char d : cut.substr(port + 1)) digits = digits && is_digit(static_cast<unsigned char>(d));
      if (digits) {
        found.push_back({i, i + port, RedactionKind::Ip, false});
        i = token_end;
        continue;
      }
    }
    refuse();
  }
  spans.insert(spans.end(), found.begin(), found.end());
}

}  // namespace

std::string_view redaction_marker(RedactionKind kind) {
  switch (kind) {
    case RedactionKind::Secret:
      return kRedactedMarker;
    case RedactionKind::Email:
      return kRedactedEmailMarker;
    case RedactionKind::Ip:
      return kRedactedIpMarker;
    case RedactionKind::User:
      return kRedactedUserMarker;
  }
  return kRedactedMarker;
}

bool is_placeholder_value(std::string_view value) {
  const auto lower = ascii_lower(value);
  if (lower == "null" || lower == "true" || lower == "false" || lower == "none") return true;
  return value == "\u2022\u2022\u2022" || value == kRedactedMarker || value == kRedactedEmailMarker ||
         value == kRedactedIpMarker || value == kRedactedUserMarker;
}

void scan_secret_patterns(std::string_view text, std::vector<SecretSpan>& spans) {
  scan_user_folders(text, spans);
  scan_key_blocks(text, spans);
  scan_urls(text, spans);
  scan_key_values(text, spans);
  scan_bare_words(text, spans);
  scan_api_keys(text, spans);
  scan_emails(text, spans);
  scan_ips(text, spans);
}

}  // namespace qv::diagnostics
