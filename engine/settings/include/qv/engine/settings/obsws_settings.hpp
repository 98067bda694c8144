#pragma once
// The OBS-protocol server settings kept under "obsws". Only the salt and the derived
// authentication secret are kept, never the password. Blocking: run on the blocking pool.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/errors/store_error.hpp"
#include "qv/json/record.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kObsWsKey = "obsws";

struct ObsWsSettings {
  bool enabled = false;
  std::uint16_t port = 4455;
  bool lan = false;  // listen beyond this computer
  std::string salt;
  std::string secret;  // authentication value; never logged or shown
  friend bool operator==(const ObsWsSettings&, const ObsWsSettings&) = default;
};
QV_JSON_RECORD(ObsWsSettings,
               field("enabled", &Self::enabled, defaulted),
               field("port", &Self::port, defaulted),
               field("lan", &Self::lan, defaulted),
               field("salt", &Self::salt, defaulted),
               field("secret", &Self::secret, defaulted))

[[nodiscard]] Result<void, StoreError> save_obsws_settings(store::Db& db, ObsWsSettings settings);
// None when the row does not exist; every missing member takes its default.
[[nodiscard]] Result<std::optional<ObsWsSettings>, StoreError> load_obsws_settings(store::Db& db);

}  // namespace qv::engine
