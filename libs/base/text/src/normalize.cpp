#include <qv/text/normalize.hpp>

#include "icu_text.hpp"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

namespace qv {
namespace {

std::string normalize(const icu::Normalizer2* (*instance)(UErrorCode&), std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = instance(status);
  detail::check_icu(status, "normalizer");
  const detail::WellFormed input(text);
  if (normalizer->isNormalizedUTF8(input.piece(), status) && U_SUCCESS(status)) {
    return std::string(input.piece().data(), input.size());
  }
  status = U_ZERO_ERROR;
  std::string out;
  out.reserve(input.size());
  icu::StringByteSink<std::string> sink(&out);
  normalizer->normalizeUTF8(0, input.piece(), sink, nullptr, status);
  detail::check_icu(status, "normalize");
  return out;
}

}  // namespace

std::string nfkc(std::string_view text) { return normalize(&icu::Normalizer2::getNFKCInstance, text); }

std::string nfkd(std::string_view text) { return normalize(&icu::Normalizer2::getNFKDInstance, text); }

}  // namespace qv
