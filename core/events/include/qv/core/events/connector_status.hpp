#pragma once
// The connection state of one platform connector, tagged by `state`. Inside an event
// of kind `connector` its members stand beside the event's own `type`. Plain value;
// any thread.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "qv/json/read.hpp"

namespace qv {

namespace connector_state {
struct Connected {
  friend bool operator==(Connected, Connected) = default;
};
QV_JSON_RECORD_NAMED(Connected, "ConnectorStatus::Connected")

struct Reconnecting {
  std::uint32_t attempt = 0;  // counts the tries
  friend bool operator==(const Reconnecting&, const Reconnecting&) = default;
};
QV_JSON_RECORD_NAMED(Reconnecting, "ConnectorStatus::Reconnecting", field("attempt", &Self::attempt))

struct Disconnected {
  std::string reason;
  friend bool operator==(const Disconnected&, const Disconnected&) = default;
};
QV_JSON_RECORD_NAMED(Disconnected, "ConnectorStatus::Disconnected", field("reason", &Self::reason))

// The platform refused the stored sign-in.
struct SignInNeeded {
  friend bool operator==(SignInNeeded, SignInNeeded) = default;
};
QV_JSON_RECORD_NAMED(SignInNeeded, "ConnectorStatus::SignInNeeded")

struct ScopesMissing {
  std::vector<std::string> scopes;  // the platform's names of the missing permissions
  friend bool operator==(const ScopesMissing&, const ScopesMissing&) = default;
};
QV_JSON_RECORD_NAMED(ScopesMissing, "ConnectorStatus::ScopesMissing", field("scopes", &Self::scopes))
}  // namespace connector_state

using ConnectorStatus = std::variant<connector_state::Connected, connector_state::Reconnecting,
                                     connector_state::Disconnected, connector_state::SignInNeeded,
                                     connector_state::ScopesMissing>;
// Declared beside the alternatives so the readers find it.
namespace connector_state {
QV_JSON_TAGGED(ConnectorStatus, "ConnectorStatus", "state", "connected", "reconnecting", "disconnected",
               "sign_in_needed", "scopes_missing")
}  // namespace connector_state

// "connected", "reconnecting", ... as the `state` member holds it.
[[nodiscard]] std::string_view connector_state_name(const ConnectorStatus& s);

}  // namespace qv
