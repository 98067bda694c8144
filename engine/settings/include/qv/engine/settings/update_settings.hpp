#pragma once
// Changing the app settings (row "engine") with a patch from a request. Await
// update_settings on the runtime; apply_settings_patch is a plain function, any thread.
#include <memory>

#include <boost/asio/awaitable.hpp>

#include "qv/core/settings/engine_settings.hpp"
#include "qv/engine/settings/config_lock.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

// Members of a request's JSON object, by name in ascending byte order.
using SettingsPatch = json::Object;

// The engine's in-memory app settings, kept behind its state lock. Both calls take that
// lock only for the copy or the swap.
class AppSettingsHolder {
 public:
  virtual ~AppSettingsHolder() = default;
  [[nodiscard]] virtual settings::EngineSettings settings() const = 0;
  virtual void replace_settings(settings::EngineSettings next) = 0;
};

// The record `current` becomes under `patch`, or EngineError::Invalid with a message for
// the user. Names the record lacks are skipped; "crash_reports" counts only when it is
// the patch's one member. Each member is type-checked alone against `current`, in name
// order, and the first wrong one stops the call with "<name>: must be <kind>.". The
// merged record must then pass check_app_settings.
[[nodiscard]] Result<settings::EngineSettings, EngineError> apply_settings_patch(
    const settings::EngineSettings& current, const SettingsPatch& patch);

// Holds `lock` throughout, writes the patched record under "engine" on the blocking pool
// and only then replaces the holder's copy. On failure nothing is stored or replaced.
// A caller that stops waiting after the write started leaves the row written and the copy
// as it was. `lock` and `holder` outlive the call (the engine owns both).
[[nodiscard]] boost::asio::awaitable<Result<settings::EngineSettings, EngineError>> update_settings(
    ConfigLock& lock, std::shared_ptr<store::Db> db, AppSettingsHolder& holder, SettingsPatch patch);

}  // namespace qv::engine
