#include "qv/engine/settings/update_settings.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/engine/state/app_settings_check.hpp"
#include "qv/json/read.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine {
namespace {

using settings::EngineSettings;

// The kind named in a must-be message follows the member's current JSON type.
std::string_view kind_named_for(const json::Value& v) {
  if (v.kind() == json::Kind::Bool) return "true or false";
  if (v.is_number()) return "a whole number";
  return "text";
}

}  // namespace

Result<EngineSettings, EngineError> apply_settings_patch(const EngineSettings& current_settings,
                                                         const SettingsPatch& patch) {
  const json::Value current = json::to_value(current_settings);
  const json::Object* current_members = current.as_object();
  if (current_members == nullptr) return fail(EngineError(EngineError::Internal{"app settings are not an object"}));

  json::Object merged = *current_members;
  for (const auto& [name, value] : patch) {
    // The crash-report choice is its own question; it never rides along with others.
    if (name == "crash_reports" && patch.size() > 1) continue;
    auto slot = merged.find(name);
    if (slot == merged.end()) continue;
    // Tried against the settings before this call, so each member is judged alone.
    json::Object test = *current_members;
    test[name] = value;
    if (!json::read_value<EngineSettings>(json::Value(std::move(test)))) {
      const json::Value& was = current_members->find(name)->second;
      return fail(EngineError(EngineError::Invalid{name + ": must be " + std::string(kind_named_for(was)) + "."}));
    }
    slot->second = value;
  }

  auto next = json::read_value<EngineSettings>(json::Value(std::move(merged)));
  if (!next) return fail(EngineError(EngineError::Invalid{next.error().text_with_path()}));
  if (auto ok = check_app_settings(*next); !ok) return fail(EngineError(EngineError::Invalid{std::move(ok).error()}));
  return std::move(*next);
}

boost::asio::awaitable<Result<EngineSettings, EngineError>> update_settings(ConfigLock& lock,
                                                                             std::shared_ptr<store::Db> db,
                                                                             AppSettingsHolder& holder,
                                                                             SettingsPatch patch) {
  ConfigGuard guard = co_await lock.lock();
  auto next = apply_settings_patch(holder.settings(), patch);
  if (!next) co_return fail(std::move(next).error());

  auto write = [db = std::move(db), record = *next]() -> Result<void, StoreError> {
    return store::write_setting(*db, store::kEngineSettingKey, record);
  };
  auto written = co_await run_blocking(std::move(write));
  if (!written) co_return fail(std::move(written).error());

  holder.replace_settings(*next);
  co_return std::move(*next);
}

}  // namespace qv::engine
