#pragma once
// Ids and names read out of path segments and body fields; each failure is already the
// ApiError the handler answers. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "qv/core/designs/design_enums.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/errors/api_error.hpp"
#include "qv/result.hpp"

namespace qv::server {

// An optional sign and one or more digits within the signed 64-bit range; nothing else.
[[nodiscard]] std::optional<std::int64_t> parse_decimal(std::string_view text);

// A decimal integer above 0 ("+7" reads 7); else 404 not_found "That {thing} doesn't exist.".
[[nodiscard]] Result<std::int64_t, ApiError> parse_positive_id(std::string_view segment, std::string_view thing);
// Exactly "twitch", "youtube", "kick" or "facebook".
[[nodiscard]] Result<Platform, ApiError> parse_platform(std::string_view text);
// Exactly "twitch", "youtube", "kick" or "tips".
[[nodiscard]] Result<Platform, ApiError> parse_alert_platform(std::string_view text);
// Exactly "alert", "theme", "scene" or "widget".
[[nodiscard]] Result<designs::DesignKind, ApiError> parse_design_kind(std::string_view text);

}  // namespace qv::server
