#include "qv/store/state/creator_links_row.hpp"

#include "qv/store/settings_rows.hpp"

namespace qv::store {

Result<settings::CreatorLinks, StoreError> load_creator_links(Db& db) {
  auto row = QV_TRY(read_setting(db, kCreatorLinksSettingKey));
  if (!row) return settings::CreatorLinks{};
  auto links = settings::CreatorLinks::deserialize(*row);
  if (!links) return fail(StoreError(links.error()));
  return std::move(*links);
}

Result<void, StoreError> save_creator_links(Db& db, const settings::CreatorLinks& links) {
  return write_setting_json(db, kCreatorLinksSettingKey, links.serialize());
}

}  // namespace qv::store
