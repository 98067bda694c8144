#pragma once
// The record of the last theme put into OBS, kept under "obs_theme". Taking the theme out
// removes the row with store::delete_setting. Blocking: run on the blocking pool.
#include <string_view>

#include "qv/core/show/obs_theme.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kObsThemeKey = "obs_theme";

[[nodiscard]] Result<void, StoreError> save_obs_theme(store::Db& db, const show::ObsTheme& theme);

}  // namespace qv::engine
