#pragma once
// What the server needs to render an ApiError over HTTP, without knowing the record.
// A plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct ErrorResponse {
  static constexpr std::string_view content_type = "application/json";
  static constexpr std::string_view retry_after_header = "retry-after";

  std::uint16_t status = 500;
  // {"error":{"code":…,"hint":…|null,"message":…}}, compact, keys sorted.
  std::string body;
  // Decimal seconds for the retry-after header; nullopt sends no such header.
  std::optional<std::string> retry_after;

  friend bool operator==(const ErrorResponse&, const ErrorResponse&) = default;
};

}  // namespace qv
