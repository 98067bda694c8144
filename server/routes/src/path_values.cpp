#include "qv/server/routes/path_values.hpp"

#include <charconv>
#include <string>

namespace qv::server {

std::optional<std::int64_t> parse_decimal(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // from_chars takes a leading '-' but not '+', and checks the range.
  const std::string normal = (negative ? "-" : "") + std::string(digits);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (ec != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
  return value;
}

Result<std::int64_t, ApiError> parse_positive_id(std::string_view segment, std::string_view thing) {
  const auto id = parse_decimal(segment);
  if (id && *id > 0) return *id;
  return fail(ApiError::with_hint(404, "not_found", "That " + std::string(thing) + " doesn't exist.",
                                  "Reload the page; it may have been deleted."));
}

Result<Platform, ApiError> parse_platform(std::string_view text) {
  for (Platform p : {Platform::Twitch, Platform::YouTube, Platform::Kick, Platform::Facebook}) {
    if (text == platform_name(p)) return p;
  }
  return fail(
      ApiError::invalid("\"" + std::string(text) + "\" isn't a platform; use twitch, youtube, kick or facebook."));
}

Result<Platform, ApiError> parse_alert_platform(std::string_view text) {
  for (Platform p : {Platform::Twitch, Platform::YouTube, Platform::Kick, Platform::Tips}) {
    if (text == platform_name(p)) return p;
  }
  return fail(
      ApiError::invalid("\"" + std::string(text) + "\" isn't an alert platform; use twitch, youtube, kick or tips."));
}

Result<designs::DesignKind, ApiError> parse_design_kind(std::string_view text) {
  using designs::DesignKind;
  if (text == "alert") return DesignKind::Alert;
  if (text == "theme") return DesignKind::Theme;
  if (text == "scene") return DesignKind::Scene;
  if (text == "widget") return DesignKind::Widget;
  return fail(
      ApiError::invalid("kind: \"" + std::string(text) + "\" isn't a design kind; use alert, theme, scene or widget."));
}

}  // namespace qv::server
