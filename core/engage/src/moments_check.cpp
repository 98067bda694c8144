#include "qv/core/engage/moments_check.hpp"

#include <array>
#include <string_view>

namespace qv::engage {

std::optional<std::string> check_moments_config(const show::MomentsConfig& config) {
  constexpr std::int64_t kMaxAmount = 100'000'000;
  // The stored record holds big_tip signed; a negative one would make every tip a moment.
  if (config.big_tip < 0 || config.big_tip > kMaxAmount) return "big_tip: 0 to 100,000,000.";
  if (config.big_gift_value > static_cast<std::uint64_t>(kMaxAmount) || config.big_sub_gift > 1'000 ||
      config.raid_viewers > 1'000'000)
    return "big_gift_value: that number is too big.";
  constexpr std::array<std::string_view, 4> kSounds{"chime", "coin", "bell", "none"};
  bool known_sound = false;
  for (std::string_view s : kSounds) known_sound = known_sound || config.sound == s;
  if (!known_sound) return "sound: use chime, coin, bell or none.";
  if (config.volume > 100) return "volume: 0 to 100.";
  if (config.spike_factor < 2 || config.spike_factor > 10) return "spike_factor: 2 to 10 times the usual speed.";
  if (config.spike_min < 5 || config.spike_min > 500) return "spike_min: 5 to 500 messages.";
  return std::nullopt;
}

}  // namespace qv::engage
