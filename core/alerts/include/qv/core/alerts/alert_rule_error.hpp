#pragma once
// AlertRuleError: the one failure of the rule, variation, custom-field and custom-HTML
// checks. Each kind formats to its fixed sentence (lower case, no final full stop).
// Plain value; any thread.
#include <cstdint>
#include <string>

namespace qv::alerts {

struct AlertRuleError {
  enum class Kind : std::uint8_t {
    NoEventType,
    UnknownEventType,  // detail: the kind
    TooManyLooks,
    NoDefaultLook,
    Template,      // detail: the template parser's message
    UnknownToken,  // detail: the token name
    Volume,
    Duration,
    Weight,
    Timing,  // detail: the timing sentence
    HtmlTooLong,
    Css,          // detail: the CSS check's finished message
    CustomField,  // detail: the field check's sentence
    Html,         // detail: the HTML problem text
  };

  Kind kind = Kind::NoEventType;
  // The variation's name, for the kinds about one variation.
  std::string variation;
  std::string detail;

  [[nodiscard]] std::string message() const;

  bool operator==(const AlertRuleError&) const = default;
};

inline constexpr std::size_t kMaxRuleLooks = 20;
inline constexpr std::size_t kMaxCustomHtmlChars = 20000;

}  // namespace qv::alerts
