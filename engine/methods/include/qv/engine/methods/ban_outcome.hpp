#pragma once
// The answer of a ban: where the platform's own ban was made and where it wasn't, in the
// order the platforms were tried. Plain value; any thread.
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"

namespace qv::engine {

struct BanFailure {
  Platform platform = Platform::Twitch;
  std::string reason;
  friend bool operator==(const BanFailure&, const BanFailure&) = default;
};
QV_JSON_RECORD(BanFailure, field("platform", &Self::platform), field("reason", &Self::reason))

struct BanOutcome {
  std::vector<Platform> banned;
  std::vector<BanFailure> failed;
  friend bool operator==(const BanOutcome&, const BanOutcome&) = default;
};
QV_JSON_RECORD(BanOutcome, field("banned", &Self::banned), field("failed", &Self::failed))

}  // namespace qv::engine
