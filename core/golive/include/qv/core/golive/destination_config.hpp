#pragma once
// One go-live destination: a platform channel or a server of the user's own. Holds no
// stream key. Kept in the go-live settings text in the user's order.
#include <optional>
#include <string>

#include "qv/core/golive/destination_quality.hpp"
#include "qv/core/golive/names.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct DestinationConfig {
  std::string id;
  DestinationKind kind = DestinationKind::Custom;
  std::optional<std::string> name;  // the user's name for a custom destination
  std::optional<std::string> url;   // rtmp(s)://, srt://, srtla://, rist:// or https:// (WHIP)
  bool enabled = false;
  Canvas canvas = Canvas::Main;
  bool light = false;     // fed the lighter stream
  bool enhanced = false;  // Twitch enhanced broadcasting
  std::optional<std::string> brand;  // the service behind a pasted custom server
  DestinationQuality quality = SameAsMain{};
  bool operator==(const DestinationConfig&) const = default;
};
QV_JSON_RECORD(DestinationConfig,
               field("id", &Self::id),
               field("kind", &Self::kind),
               field("name", &Self::name, defaulted, omit_if_none),
               field("url", &Self::url, defaulted, omit_if_none),
               field("enabled", &Self::enabled),
               field("canvas", &Self::canvas, defaulted, omit_if_default),
               field("light", &Self::light, defaulted, omit_if_false),
               field("enhanced", &Self::enhanced, defaulted, omit_if_false),
               field("brand", &Self::brand, defaulted, omit_if_none),
               field("quality", &Self::quality, defaulted, omit_if_default))

// The destination as an answer value (members sorted by name), same left-out tests.
[[nodiscard]] json::Value serialize_destination(const DestinationConfig& d);

}  // namespace qv::golive
