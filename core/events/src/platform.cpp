#include "qv/core/events/platform.hpp"

namespace qv {

std::string_view platform_name(Platform p) { return qv::json::enum_of<Platform>.name_of(p); }

std::string_view platform_display_name(Platform p) {
  static constexpr std::array<std::string_view, 6> kDisplay{"Twitch", "YouTube", "Kick", "Facebook", "Tips", "Quorvel"};
  return kDisplay[static_cast<std::uint8_t>(p)];
}

std::optional<Platform> platform_from_name(std::string_view name) {
  const auto* e = qv::json::enum_of<Platform>.find(name);
  if (e == nullptr) return std::nullopt;
  return e->value;
}

}  // namespace qv
