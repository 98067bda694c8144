#include "qv/core/moderation/link_finder.hpp"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/replace.hpp>
#include <optional>

#include "qv/core/moderation/matching_text.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "space_words.hpp"

namespace qv::moderation {
namespace {

constexpr std::array<std::string_view, 38> kGenericTlds{
    "com",  "net",     "org",  "dev", "app",   "xyz",  "info",  "biz",     "live", "link",  "site",  "online", "store",
    "shop", "club",    "top",  "vip", "fun",   "pro",  "art",   "blog",    "chat", "click", "cloud", "games",  "icu",
    "lol",  "monster", "rest", "sbs", "space", "tech", "today", "website", "win",  "zip",   "gay",   "ink"};

constexpr std::array<std::string_view, 120> kCountryTlds{
    "ac", "ae", "ag", "ai", "al", "am", "ar", "at", "au", "az", "ba", "bd", "be", "bg", "bh", "br", "by", "bz",
    "ca", "cc", "cf", "ch", "cl", "cn", "co", "cx", "cz", "de", "dk", "ee", "eg", "es", "fi", "fm", "fo", "fr",
    "ga", "ge", "gg", "gl", "gq", "gr", "gy", "hk", "hr", "hu", "id", "ie", "il", "im", "in", "io", "ir", "is",
    "it", "jo", "jp", "ke", "kr", "kw", "kz", "la", "lb", "lc", "li", "lk", "lt", "lu", "lv", "ly", "ma", "md",
    "me", "mk", "ml", "mn", "ms", "mu", "mx", "my", "ng", "nl", "no", "np", "nu", "nz", "om", "pe", "ph", "pk",
    "pl", "pt", "pw", "qa", "ro", "rs", "ru", "sa", "sc", "se", "sg", "sh", "si", "sk", "so", "su", "th", "tk",
    "to", "tr", "tv", "tw", "ua", "uk", "us", "uz", "vg", "vn", "ws", "za"};

// The labels trusted to join a word that could simply end a sentence to the next one.
constexpr std::array<std::string_view, 37> kStrongTlds{
    "io",  "gg",  "ly",  "co",  "uk",  "ru",  "de",  "fr",  "jp",  "cn",      "br",     "kr", "pl",
    "nl",  "se",  "cz",  "ua",  "tr",  "hk",  "sg",  "tw",  "vg",  "tk",      "pw",     "cc", "ws",
    "com", "net", "org", "xyz", "dev", "app", "biz", "icu", "sbs", "monster", "website"};

// Tried in order, each over the whole text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kDotSpellings{{
    {"[ . ]", "."},
    {"( . )", "."},
    {"{ . }", "."},
    {"[.]", "."},
    {"(.)", "."},
    {"{.}", "."},
    {" dot ", "."},
    {" . ", "."},
    {" : //", "://"},
    {": //", "://"},
    {" ://", "://"},
    {":// ", "://"},
    {"www . ", "www."},
    {"www. ", "www."},
}};

constexpr std::array<std::string_view, 4> kSchemes{"https://", "http://", "hxxps://", "hxxp://"};

bool in(std::string_view label, const auto& list) { return std::find(list.begin(), list.end(), label) != list.end(); }

bool is_top_level_domain(std::string_view label) { return in(label, kGenericTlds) || in(label, kCountryTlds); }

bool is_strong_tld(std::string_view label) { return in(label, kStrongTlds); }

bool alphanumeric(char32_t c) { return is_alphanumeric(c); }

// Offset of the character that ends at `end` (the text is well-formed UTF-8 here).
std::size_t char_start_before(std::string_view text, std::size_t end) {
  std::size_t at = end - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

char32_t last_char(std::string_view text) { return decode_char(text, char_start_before(text, text.size())).value; }

// Drops trailing characters until one passes `keep`.
template <typename Keep>
std::string_view trim_end_until(std::string_view text, Keep keep) {
  while (!text.empty()) {
    const std::size_t start = char_start_before(text, text.size());
    if (keep(decode_char(text, start).value)) break;
    text = text.substr(0, start);
  }
  return text;
}

template <typename Keep>
std::string_view trim_start_until(std::string_view text, Keep keep) {
  while (!text.empty()) {
    const DecodedChar d = decode_char(text, 0);
    if (keep(d.value)) break;
    text.remove_prefix(d.size);
  }
  return text;
}

std::string_view cut_before_any(std::string_view text, std::string_view stops, bool* found = nullptr) {
  const std::size_t at = text.find_first_of(stops);
  if (found != nullptr) *found = at != std::string_view::npos;
  return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string_view remove_port(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return text;
  const std::string_view rest = text.substr(colon + 1);
  const bool digits = std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  return digits ? text.substr(0, colon) : text;
}

std::string prepare(std::string_view text) {
  const std::string lowered = to_lower(normalize_for_matching(text));
  std::string joined;
  joined.reserve(lowered.size());
  for (const std::string_view word : split_unicode_ws(lowered)) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  for (const auto& [from, to] : kDotSpellings) boost::algorithm::replace_all(joined, from, to);
  return joined;
}

// Whether `w` is the top-level domain that `p` left dangling ("example" + ".com",
// "example." + "com").
bool joins(std::string_view p, std::string_view w) {
  if (w.starts_with('.') && !w.starts_with("..") && !p.empty() && is_alphanumeric(last_char(p))) {
    std::string_view label = cut_before_any(w.substr(1), "/?@#");
    label = trim_end_until(remove_port(label), alphanumeric);
    return is_top_level_domain(label);
  }
  if (p.size() >= 2 && p.ends_with('.') && !p.ends_with("..") &&
      is_alphanumeric(last_char(p.substr(0, p.size() - 1)))) {
    std::string_view label = trim_end_until(w, [](char32_t c) { return c == U'/' || is_alphanumeric(c); });
    bool has_path = false;
    label = cut_before_any(label, "/?@#", &has_path);
    label = trim_end_until(remove_port(label), alphanumeric);
    return has_path ? is_top_level_domain(label) : is_strong_tld(label);
  }
  return false;
}

std::string join_split_domains(const std::string& text) {
  const std::vector<std::string_view> words = split_single_spaces(text);
  if (words.size() < 2) return text;
  std::vector<std::string> parts{std::string(words.front())};
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (joins(parts.back(), words[i])) {
      parts.back() += words[i];
    } else {
      parts.emplace_back(words[i]);
    }
  }
  std::string out;
  out.reserve(text.size());
  for (const std::string& part : parts) {
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

bool host_char(char32_t c) { return c == U':' || c == U'.' || c == U'/' || is_alphanumeric(c); }

std::optional<std::string> host_of(std::string_view word) {
  word = trim_end_until(trim_start_until(word, host_char), host_char);
  for (const std::string_view scheme : kSchemes) {
    if (word.starts_with(scheme)) {
      word.remove_prefix(scheme.size());
      break;
    }
  }
  word = remove_port(cut_before_any(word, "#/?"));
  while (word.ends_with('.')) word.remove_suffix(1);
  if (word.size() > 3 && word.starts_with("www.")) word.remove_prefix(4);

  const std::size_t last_dot = word.rfind('.');
  if (last_dot == std::string_view::npos) return std::nullopt;
  if (!is_top_level_domain(word.substr(last_dot + 1))) return std::nullopt;
  if (word.starts_with('.') || word.find("..") != std::string_view::npos) return std::nullopt;
  return std::string(word);
}

}  // namespace

std::vector<std::string> find_links(std::string_view text) {
  const std::string joined = join_split_domains(prepare(text));
  std::vector<std::string> hosts;
  for (const std::string_view word : split_single_spaces(joined)) {
    if (auto host = host_of(word)) hosts.push_back(std::move(*host));
  }
  return hosts;
}

}  // namespace qv::moderation
