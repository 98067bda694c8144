#include "qv/core/alerts/alert_rule_error.hpp"

namespace qv::alerts {

std::string AlertRuleError::message() const {
  const std::string v = "variation '" + variation + "': ";
  switch (kind) {
    case Kind::NoEventType:
      return "the rule needs at least one event type";
    case Kind::UnknownEventType:
      return "'" + detail + "' isn't an event type that can show an alert";
    case Kind::TooManyLooks:
      return "a rule can have up to " + std::to_string(kMaxRuleLooks) + " looks";
    case Kind::NoDefaultLook:
      return "the rule needs a default look (a variation without a condition)";
    case Kind::Template:
      return v + detail;
    case Kind::UnknownToken:
      return v + "unknown token '{" + detail + "}'";
    case Kind::Volume:
      return v + "volume must be 0 to 100";
    case Kind::Duration:
      return v + "duration must be 1 to 60 seconds";
    case Kind::Weight:
      return v + "weight must be 0 to 1000";
    case Kind::Timing:
      return v + detail;
    case Kind::HtmlTooLong:
      return v + "custom HTML can be up to " + std::to_string(kMaxCustomHtmlChars) + " characters";
    case Kind::Css:
      return detail;
    case Kind::CustomField:
      return v + detail;
    case Kind::Html:
      return v + "custom HTML " + detail;
  }
  return detail;
}

}  // namespace qv::alerts
