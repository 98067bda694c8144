#pragma once
// The go-live configuration kept under the settings key "golive". Blocking: run on the
// blocking pool. The caller replaces its in-memory copy only after a save succeeded.
#include <string_view>

#include "qv/core/golive/golive_config.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kGoLiveSettingKey = "golive";

// One upsert of the whole record; a failure leaves the stored row as it was.
[[nodiscard]] Result<void, StoreError> save_golive_config(store::Db& db, golive::GoLiveConfig config);

// The stored record, or default_golive_config() when none is stored.
[[nodiscard]] Result<golive::GoLiveConfig, StoreError> load_golive_config(store::Db& db);

}  // namespace qv::engine
