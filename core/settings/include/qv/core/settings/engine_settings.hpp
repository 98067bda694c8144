#pragma once
// The program-wide preferences (settings row `engine`). Every member has a default;
// the reader takes any value of the right JSON type, and `validate` applies the rules.
// Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::settings {

// The main currency of a locale such as "de_DE.UTF-8" or "en-IN": its region's
// ISO 4217 code, "USD" when it names no region or an unlisted one.
[[nodiscard]] std::string currency_for_locale(std::string_view locale);
// The first of the user's preferred locales (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), or
// empty when none is set. Read on every call.
[[nodiscard]] std::string first_preferred_locale();
// currency_for_locale of the first preferred locale.
[[nodiscard]] std::string default_currency();

struct EngineSettings {
  std::uint32_t keep_chat_days = 30;
  bool test_alerts = true;
  bool bot_enabled = true;
  bool auto_ban_on_sight = true;
  std::string theme = "system";
  std::string reduced_motion = "system";
  bool low_motion_overlays = false;
  bool lan_access = false;
  bool api_keys_over_lan = false;
  bool never_update_while_live = true;
  bool launch_at_login = false;
  bool close_to_tray = true;
  std::string language = "en";
  // Taken from the system locale each time a default record is made.
  std::string currency = default_currency();
  std::string youtube_privacy = "public";
  std::string crash_reports = "ask";

  // The value form: all sixteen members, keys sorted.
  [[nodiscard]] json::Value serialize() const;
  // The first broken rule as a message for the user, or none.
  [[nodiscard]] std::optional<std::string> validate() const;

  friend bool operator==(const EngineSettings&, const EngineSettings&) = default;
};
QV_JSON_RECORD(EngineSettings,
    field("keep_chat_days", &Self::keep_chat_days, defaulted),
    field("test_alerts", &Self::test_alerts, defaulted),
    field("bot_enabled", &Self::bot_enabled, defaulted),
    field("auto_ban_on_sight", &Self::auto_ban_on_sight, defaulted),
    field("theme", &Self::theme, defaulted),
    field("reduced_motion", &Self::reduced_motion, defaulted),
    field("low_motion_overlays", &Self::low_motion_overlays, defaulted),
    field("lan_access", &Self::lan_access, defaulted),
    field("api_keys_over_lan", &Self::api_keys_over_lan, defaulted),
    field("never_update_while_live", &Self::never_update_while_live, defaulted),
    field("launch_at_login", &Self::launch_at_login, defaulted),
    field("close_to_tray", &Self::close_to_tray, defaulted),
    field("language", &Self::language, defaulted),
    field("currency", &Self::currency, defaulted),
    field("youtube_privacy", &Self::youtube_privacy, defaulted),
    field("crash_reports", &Self::crash_reports, defaulted))

}  // namespace qv::settings
