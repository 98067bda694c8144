#pragma once
// The user's "My links" in the settings row "creator_links", read and written whole.
// Blocking; any thread (normally the blocking pool).
#include <string_view>

#include "qv/core/settings/creator_links.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::string_view kCreatorLinksSettingKey = "creator_links";

// The empty record when no row is stored; Json when the stored text doesn't read.
[[nodiscard]] Result<settings::CreatorLinks, StoreError> load_creator_links(Db& db);
[[nodiscard]] Result<void, StoreError> save_creator_links(Db& db, const settings::CreatorLinks& links);

}  // namespace qv::store
