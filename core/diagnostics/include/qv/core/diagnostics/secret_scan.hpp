#pragma once
// The pattern scan of the support redaction: finds the stretches of a text that look
// like secrets or personal identifiers (home-folder user names, private-key bodies,
// URL credentials and stream keys, sensitive key-value pairs, well-known token forms,
// API keys, e-mail and IP addresses) without knowing any value. Pure; any thread.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::diagnostics {

// Ordered: where two found stretches are joined, the lower kind names the result.
enum class RedactionKind : std::uint8_t { Secret, Email, Ip, User };

// A byte range [start, end) of the scanned text, on character boundaries.
struct SecretSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  RedactionKind kind = RedactionKind::Secret;
  bool bracketed = false;  // the marker goes inside a new pair of square brackets
  bool operator==(const SecretSpan&) const = default;
};

inline constexpr std::string_view kRedactedMarker = "[REDACTED]";
inline constexpr std::string_view kRedactedEmailMarker = "[REDACTED_EMAIL]";
inline constexpr std::string_view kRedactedIpMarker = "[REDACTED_IP]";
inline constexpr std::string_view kRedactedUserMarker = "[REDACTED_USER]";

[[nodiscard]] std::string_view redaction_marker(RedactionKind kind);

// Appends every span the rules find, in the order they find them; spans may overlap.
void scan_secret_patterns(std::string_view text, std::vector<SecretSpan>& spans);

// Empty settings, booleans and text that was already masked: never marked again.
[[nodiscard]] bool is_placeholder_value(std::string_view value);

}  // namespace qv::diagnostics
