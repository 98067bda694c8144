#include "qv/core/settings/engine_settings.hpp"

#include <array>
#include <cstdlib>
#include <utility>

namespace qv::settings {

using namespace std::string_view_literals;

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 42> kRegionCurrency{{
    {"BE", "EUR"}, {"DE", "EUR"}, {"EE", "EUR"}, {"IE", "EUR"}, {"FI", "EUR"}, {"SI", "EUR"}, {"SK", "EUR"},
    {"NL", "EUR"}, {"FR", "EUR"}, {"GR", "EUR"}, {"HR", "EUR"}, {"ES", "EUR"}, {"AT", "EUR"}, {"IT", "EUR"},
    {"LT", "EUR"}, {"MT", "EUR"}, {"PT", "EUR"}, {"LU", "EUR"}, {"LV", "EUR"}, {"CY", "EUR"}, {"CA", "CAD"},
    {"ZA", "ZAR"}, {"GB", "GBP"}, {"BD", "BDT"}, {"ID", "IDR"}, {"AE", "AED"}, {"SE", "SEK"}, {"SG", "SGD"},
    {"CH", "CHF"}, {"PH", "PHP"}, {"DK", "DKK"}, {"PK", "PKR"}, {"PL", "PLN"}, {"IN", "INR"}, {"NO", "NOK"},
    {"JP", "JPY"}, {"BR", "BRL"}, {"KR", "KRW"}, {"TR", "TRY"}, {"AU", "AUD"}, {"MX", "MXN"}, {"NZ", "NZD"},
}};

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool one_of(std::string_view v, std::initializer_list<std::string_view> allowed) {
  for (std::string_view a : allowed) {
    if (a == v) return true;
  }
  return false;
}

std::string use_one_of(std::string_view key, std::initializer_list<std::string_view> allowed) {
  std::string m(key);
  m += ": use one of ";
  bool first = true;
  for (std::string_view a : allowed) {
    if (!first) m += ", ";
    m += a;
    first = false;
  }
  m += ".";
  return m;
}

}  // namespace

std::string currency_for_locale(std::string_view locale) {
  const std::size_t cut = locale.find_first_of(".@");
  if (cut != std::string_view::npos) locale = locale.substr(0, cut);
  if (locale.find_first_of("_-") == std::string_view::npos) return "USD";
  std::size_t start = locale.find_first_of("_-") + 1;
  while (start <= locale.size()) {
    std::size_t end = locale.find_first_of("_-", start);
    if (end == std::string_view::npos) end = locale.size();
    const std::string_view tag = locale.substr(start, end - start);
    if (tag.size() == 2 && ascii_letter(tag[0]) && ascii_letter(tag[1])) {
      const std::string region{upper(tag[0]), upper(tag[1])};
      for (const auto& [r, code] : kRegionCurrency) {
        if (r == region) return std::string(code);
      }
      return "USD";
    }
    start = end + 1;
  }
  return "USD";
}

std::string first_preferred_locale() {
  if (const char* v = std::getenv("LANGUAGE"); v != nullptr && *v != '\0') {
    const std::string_view list(v);
    const std::size_t colon = list.find(':');
    const std::string_view first = list.substr(0, colon);
    if (!first.empty()) return std::string(first);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return v;
  }
  return {};
}

std::string default_currency() { return currency_for_locale(first_preferred_locale()); }

json::Value EngineSettings::serialize() const { return json::to_value(*this); }

std::optional<std::string> EngineSettings::validate() const {
  if (keep_chat_days < 1 || keep_chat_days > 3650) return "keep_chat_days: keep chat for 1 to 3650 days.";
  const auto themes = {"system"sv, "dark"sv, "light"sv, "graphite"sv, "slate"sv, "moonlight"sv, "forest"sv,
                       "ember"sv,  "obsidian"sv, "daylight"sv, "mist"sv, "linen"sv, "contrast"sv};
  if (!one_of(theme, themes)) return use_one_of("theme", themes);
  const auto motions = {"system"sv, "on"sv, "off"sv};
  if (!one_of(reduced_motion, motions)) return use_one_of("reduced_motion", motions);
  const auto privacies = {"public"sv, "unlisted"sv, "private"sv};
  if (!one_of(youtube_privacy, privacies)) return use_one_of("youtube_privacy", privacies);
  const auto consents = {"ask"sv, "always"sv, "never"sv};
  if (!one_of(crash_reports, consents)) return use_one_of("crash_reports", consents);
  if (currency.size() != 3 || currency.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
    return "currency: a three-letter code like INR or USD.";
  }
  const bool language_ok =
      language.size() >= 2 && language.size() <= 35 &&
      language.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") == std::string::npos;
  if (!language_ok) return "language: a language tag like en or hi-IN.";
  return std::nullopt;
}

}  // namespace qv::settings
