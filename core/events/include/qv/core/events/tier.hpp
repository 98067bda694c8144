#pragma once
// The tier of a subscription or membership: Prime, tiers 1-3 or a platform's own
// membership level. Plain value; any thread.
#include <string>
#include <variant>

#include "qv/json/read.hpp"

namespace qv {

struct TierPrime {
  friend bool operator==(TierPrime, TierPrime) = default;
};
QV_JSON_RECORD_NAMED(TierPrime, "Tier::Prime")
struct Tier1 {
  friend bool operator==(Tier1, Tier1) = default;
};
QV_JSON_RECORD_NAMED(Tier1, "Tier::Tier1")
struct Tier2 {
  friend bool operator==(Tier2, Tier2) = default;
};
QV_JSON_RECORD_NAMED(Tier2, "Tier::Tier2")
struct Tier3 {
  friend bool operator==(Tier3, Tier3) = default;
};
QV_JSON_RECORD_NAMED(Tier3, "Tier::Tier3")
struct TierLevel {
  std::string id;    // the platform's level id
  std::string name;  // the level's display name
  friend bool operator==(const TierLevel&, const TierLevel&) = default;
};
QV_JSON_RECORD_NAMED(TierLevel, "Tier::Level", field("id", &Self::id), field("name", &Self::name))

using Tier = std::variant<TierPrime, Tier1, Tier2, Tier3, TierLevel>;
QV_JSON_TAGGED(Tier, "Tier", "type", "prime", "tier1", "tier2", "tier3", "level")

// Inserts the tier's value tree under `tier`, replacing what was there.
void json_map_put_tier(json::Object& o, const Tier& t);

}  // namespace qv
