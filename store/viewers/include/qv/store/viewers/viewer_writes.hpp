#pragma once
// The write side of viewers and loyalty points: noting people who chat or act, their
// timeouts and notes, bonuses paid once per event, interval payouts and balance changes.
// Each call is one write transaction (note_chatter: a read and two). Blocking; any
// thread (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/viewers/points.hpp"

namespace qv::store {

inline constexpr std::size_t kMaxViewerNoteChars = 2000;

// One platform account.
struct IdentityKey {
  Platform platform = Platform::Twitch;
  std::string user_id;
};

// One event that may pay a bonus: its platform and source id.
struct AwardKey {
  Platform platform = Platform::Twitch;
  std::string source_id;
};

struct ChatterSeen {
  std::int64_t viewer_id = 0;
  std::optional<std::int64_t> last_message_at;  // before this message, over all identities
  bool first_message = false;
  friend bool operator==(const ChatterSeen&, const ChatterSeen&) = default;
};

struct AwardResult {
  bool awarded = false;
  std::int64_t balance = 0;
  friend bool operator==(const AwardResult&, const AwardResult&) = default;
};

// Creates or refreshes the actor's identity (a new one gets a new viewer and claims the
// points an import left waiting for it). None for an actor without a user id.
[[nodiscard]] Result<std::optional<std::int64_t>, StoreError> touch_viewer(Db& db, const Actor& actor,
                                                                           bool count_message);
// touch_viewer for a chat message, plus its time; none for an actor without a user id.
[[nodiscard]] Result<std::optional<ChatterSeen>, StoreError> note_chatter(Db& db, const Actor& actor);
// True when an identity row was changed; an unknown identity is not created.
[[nodiscard]] Result<bool, StoreError> count_timeout(Db& db, Platform platform, std::string_view user_id);
// Conflict over 2,000 characters; NotFound("viewer") for an unknown identity.
[[nodiscard]] Result<void, StoreError> set_viewer_note(Db& db, Platform platform, std::string_view user_id,
                                                       std::string_view note);
// Pays a bonus once per event; (false, 0) when already paid, for an unknown identity or
// for 0 points.
[[nodiscard]] Result<AwardResult, StoreError> award_points_once(Db& db, const AwardKey& award,
                                                                const IdentityKey& identity, std::uint32_t points);
// Pays each distinct viewer of the identities once; the number of viewers paid.
[[nodiscard]] Result<std::uint64_t, StoreError> pay_points(Db& db, const std::vector<IdentityKey>& identities,
                                                           std::uint32_t points);
// NotFound("viewer") for an unknown identity; refusals are outcomes, not errors.
[[nodiscard]] Result<PointsChange, StoreError> change_points(Db& db, Platform platform, std::string_view user_id,
                                                             std::int64_t delta, bool clamp_at_zero);

}  // namespace qv::store
