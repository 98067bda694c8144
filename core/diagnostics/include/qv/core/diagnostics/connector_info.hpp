#pragma once
// How each outside connection stands (the platform connectors, the OBS link, the relay
// link): the `connectors` member of the status answer and of the "status" frame, always
// written whole. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "qv/json/read.hpp"

namespace qv::diagnostics {

struct ConnectorAccount {
  std::string name;
  std::optional<std::string> avatar_url;
  std::string login;
  std::optional<std::string> url;  // the channel page
  bool operator==(const ConnectorAccount&) const = default;
};
QV_JSON_RECORD(ConnectorAccount,
               field("name", &Self::name),
               field("avatar_url", &Self::avatar_url),
               field("login", &Self::login),
               field("url", &Self::url))

struct ConnectorInfo {
  std::string state = "off";  // one lower-case word, as the connection's code sets it
  std::optional<ConnectorAccount> account;
  std::optional<std::string> detail;  // about the last change
  std::optional<std::int64_t> last_event_at;  // ms since the Unix epoch
  bool operator==(const ConnectorInfo&) const = default;
};
QV_JSON_RECORD(ConnectorInfo,
               field("state", &Self::state),
               field("account", &Self::account),
               field("detail", &Self::detail),
               field("last_event_at", &Self::last_event_at))

// Keyed by connection name: "twitch", "youtube", "kick", "facebook", "obs", "relay".
using ConnectorMap = std::unordered_map<std::string, ConnectorInfo>;

// One object, entries in byte order of their names whatever order they were set in.
[[nodiscard]] json::Value serialize_connectors(const ConnectorMap& map);

// The stamp an entry gets when it changes: the wall clock in ms, 0 before 1970 and the
// largest value when it would overflow.
[[nodiscard]] std::int64_t connector_stamp_ms(std::int64_t seconds, std::uint32_t subsec_nanos);

}  // namespace qv::diagnostics
