#include <qv/text/case_map.hpp>

#include "icu_text.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

namespace qv {
namespace {

using CaseFn = void (*)(const char*, uint32_t, icu::StringPiece, icu::ByteSink&, icu::Edits*, UErrorCode&);

// "" is the root locale: no language-specific rules, whatever the process locale is.
std::string map_case(CaseFn fn, icu::StringPiece text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  fn("", 0, text, sink, nullptr, status);
  detail::check_icu(status, "case mapping");
  return out;
}

std::string map_char(CaseFn fn, char32_t c) {
  std::string one;
  append_utf8(one, c);
  return map_case(fn, icu::StringPiece(one.data(), static_cast<int32_t>(one.size())));
}

}  // namespace

std::string to_lower(std::string_view text) {
  return map_case(&icu::CaseMap::utf8ToLower, detail::WellFormed(text).piece());
}

std::string to_upper(std::string_view text) {
  return map_case(&icu::CaseMap::utf8ToUpper, detail::WellFormed(text).piece());
}

std::string lower_char(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
  return map_char(&icu::CaseMap::utf8ToLower, c);
}

std::string upper_char(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c));
  return map_char(&icu::CaseMap::utf8ToUpper, c);
}

std::string to_lower_each_char(std::string_view text) {
  // In the root locale the only mapping that looks at context is the final sigma,
  // so lower-casing the runs between capital sigmas whole gives each character's
  // own mapping, at whole-text speed.
  constexpr std::string_view kCapitalSigma = "\xCE\xA3";
  const detail::WellFormed input(text);
  const std::string_view whole(input.piece().data(), input.size());
  std::string out;
  out.reserve(whole.size());
  std::size_t start = 0;
  while (start <= whole.size()) {
    const std::size_t sigma = whole.find(kCapitalSigma, start);
    const std::string_view run = whole.substr(start, sigma == std::string_view::npos ? whole.npos : sigma - start);
    if (!run.empty()) {
      out += map_case(&icu::CaseMap::utf8ToLower, icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
    }
    if (sigma == std::string_view::npos) break;
    out += "\xCF\x83";
    start = sigma + kCapitalSigma.size();
  }
  return out;
}

}  // namespace qv
