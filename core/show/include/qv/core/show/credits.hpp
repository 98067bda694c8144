#pragma once
// The end-credits tally of the stream session (GET /credits, /status and the widget's
// state frame): who followed, subscribed, gifted, tipped, raided and moderated. Written
// as a value tree only. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/money.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::show {

// Names repeat across platforms: each entry carries its own platform.
struct CreditName {
  Platform platform = Platform::Twitch;
  std::string name;
  friend bool operator==(const CreditName&, const CreditName&) = default;
};
QV_JSON_RECORD(CreditName, field("platform", &Self::platform), field("name", &Self::name))

struct CreditSub {
  Platform platform = Platform::Twitch;
  std::string name;
  std::uint32_t months = 0;
  // Subscriptions gifted to them.
  std::uint32_t gifts = 0;
  friend bool operator==(const CreditSub&, const CreditSub&) = default;
};
QV_JSON_RECORD(CreditSub,
    field("platform", &Self::platform),
    field("name", &Self::name),
    field("months", &Self::months),
    field("gifts", &Self::gifts))

struct CreditGifter {
  Platform platform = Platform::Twitch;
  std::string name;
  std::uint32_t gifts = 0;
  friend bool operator==(const CreditGifter&, const CreditGifter&) = default;
};
QV_JSON_RECORD(CreditGifter, field("platform", &Self::platform), field("name", &Self::name), field("gifts", &Self::gifts))

struct CreditTipper {
  Platform platform = Platform::Twitch;
  std::string name;
  // One entry per currency.
  std::vector<Money> amounts;
  std::uint64_t bits = 0;
  std::uint64_t kicks = 0;
  std::uint64_t jewels = 0;
  friend bool operator==(const CreditTipper&, const CreditTipper&) = default;
};
QV_JSON_RECORD(CreditTipper,
    field("platform", &Self::platform),
    field("name", &Self::name),
    field("amounts", &Self::amounts),
    field("bits", &Self::bits),
    field("kicks", &Self::kicks),
    field("jewels", &Self::jewels))

struct CreditRaider {
  Platform platform = Platform::Twitch;
  std::string name;
  std::uint32_t viewers = 0;
  friend bool operator==(const CreditRaider&, const CreditRaider&) = default;
};
QV_JSON_RECORD(CreditRaider, field("platform", &Self::platform), field("name", &Self::name), field("viewers", &Self::viewers))

using CreditsPerson = CreditName;
using CreditsSub = CreditSub;
using CreditsGifter = CreditGifter;
using CreditsTipper = CreditTipper;
using CreditsRaider = CreditRaider;

struct Credits {
  // Unix ms; none before a session has begun.
  std::optional<std::int64_t> started_at;
  std::vector<CreditName> followers;
  std::vector<CreditSub> subs;
  std::vector<CreditGifter> gifters;
  std::vector<CreditTipper> tippers;
  std::vector<CreditRaider> raiders;
  std::vector<CreditName> mods;

  // Adds one live event; true when a list changed. Each list keeps at most 200
  // entries, one per platform and name (ASCII case ignored, first spelling kept).
  bool add_event(const Event& event);
  // Takes a refunded tip back out of its tipper; true when a tipper entry changed.
  bool reverse_tip(Platform platform, const Actor& actor, const Money& amount);

  friend bool operator==(const Credits&, const Credits&) = default;
};

inline constexpr std::size_t kCreditsListMax = 200;

// The credits of stored events in order, leaving out refunded payments and, when a
// start is given, events that occurred before it.
[[nodiscard]] Credits build_credits(std::span<const Event> events, std::optional<std::int64_t> start_ms);
QV_JSON_RECORD(Credits,
    field("started_at", &Self::started_at),
    field("followers", &Self::followers),
    field("subs", &Self::subs),
    field("gifters", &Self::gifters),
    field("tippers", &Self::tippers),
    field("raiders", &Self::raiders),
    field("mods", &Self::mods))

[[nodiscard]] json::Value serialize_session_totals(const Credits& credits);
// Puts `tippers` into a tally being built; a value already under the name is replaced.
void json_map_put_tippers(json::Object& o, const std::vector<CreditTipper>& tippers);

}  // namespace qv::show
