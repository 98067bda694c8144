#pragma once
// Overlays in the overlays table: creating them with a new id and secret token, saving
// edits (never the token), replacing the token, deleting and reading them, and the
// alert-box update that runs inside an alert rule's platform clone. Writes are one write
// transaction each unless said otherwise; reads run on a reader. Blocking; any thread
// (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/designs/overlay.hpp"
#include "qv/core/overlays/overlay_starters.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

using designs::Overlay;

// Inserts the record as it is (after the overlay check); a stored id or token fails as Sql.
[[nodiscard]] Result<void, StoreError> insert_overlay(Db& db, const Overlay& overlay);
// Saves an edit (the token and creation time stay); the overlay as stored now.
[[nodiscard]] Result<Overlay, StoreError> update_overlay(Db& db, const Overlay& overlay);
// NotFound("overlay") when there is none.
[[nodiscard]] Result<Overlay, StoreError> get_overlay(Db& db, std::string_view id);
// The overlay whose secret token this is, or none.
[[nodiscard]] Result<std::optional<Overlay>, StoreError> find_overlay_by_token(Db& db, std::string_view token);
[[nodiscard]] Result<void, StoreError> delete_overlay(Db& db, std::string_view id);
// A new secret token; the old address stops working at once.
[[nodiscard]] Result<Overlay, StoreError> new_overlay_token(Db& db, std::string_view id);
// A new overlay from the record, with a new id and token.
[[nodiscard]] Result<Overlay, StoreError> create_overlay(Db& db, Overlay overlay);
// A new 1920 × 1080 overlay holding a starter's widgets.
[[nodiscard]] Result<Overlay, StoreError> create_starter_overlay(Db& db, std::string_view name,
                                                                 overlays::OverlayPreset starter);
// Updates the overlay of the record's id, or creates it under that id; an incoming token
// is never taken over.
[[nodiscard]] Result<Overlay, StoreError> save_overlay(Db& db, Overlay overlay);

struct AlertWidgetUpdate {
  std::vector<std::string> overlay_ids;
  std::vector<std::string> design_ids;
  friend bool operator==(const AlertWidgetUpdate&, const AlertWidgetUpdate&) = default;
};

// Inside the platform clone's write transaction: every alert box (in overlays and in the
// user's designs) that shows `parent_id` also shows `new_ids`.
[[nodiscard]] Result<AlertWidgetUpdate, StoreError> add_rule_ids_to_alert_widgets(
    Connection& conn, std::string_view parent_id, const std::vector<std::string>& new_ids, std::int64_t at);

// Appends to the settings' "rule_ids" the new ids it lacks, when it lists the parent.
// True when something was appended.
[[nodiscard]] bool add_rule_ids(json::Value& config, std::string_view parent_id,
                                const std::vector<std::string>& new_ids);

}  // namespace qv::store
