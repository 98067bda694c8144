#include "qv/store/media/overlay_writes.hpp"

#include <algorithm>
#include <limits>

#include "qv/core/designs/design.hpp"
#include "qv/core/overlays/overlay_check.hpp"
#include "qv/json/read.hpp"
#include "qv/random_token.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"
#include "qv/ulid.hpp"

namespace qv::store {
namespace {

using designs::Design;
using designs::Widget;

StoreError overlay_not_found() { return StoreError::NotFound{"overlay"}; }

// A column that does not convert fails the read as a database error naming the column.
StoreError conversion_error(std::size_t column, const json::Error& e) {
  return StoreError::Sql{
      0, "Conversion error from type Text at index: " + std::to_string(column) + ", " + e.text_with_path()};
}

Result<Overlay, StoreError> overlay_from_row(const Row& r) {
  Overlay o;
  o.id = QV_TRY(r.text(0));
  o.name = QV_TRY(r.text(1));
  o.token = QV_TRY(r.text(2));
  o.width = static_cast<std::int32_t>(QV_TRY(r.int64(3)));
  o.height = static_cast<std::int32_t>(QV_TRY(r.int64(4)));
  auto widgets = json::read_text<std::vector<Widget>>(QV_TRY(r.text(5)));
  if (!widgets) return fail(conversion_error(5, widgets.error()));
  o.widgets = std::move(*widgets);
  o.updated_at = QV_TRY(r.int64(6));
  if (auto design = QV_TRY(r.opt_text(7))) {
    auto ref = designs::DesignRef::deserialize(*design);
    if (!ref) return fail(conversion_error(7, ref.error()));
    o.design = std::move(*ref);
  }
  return o;
}

Result<void, StoreError> check(const Overlay& overlay) {
  if (auto problem = overlays::check_overlay(overlay)) return fail(StoreError::Conflict{problem->text()});
  return {};
}

std::optional<std::string> design_json(const Overlay& overlay) {
  if (!overlay.design) return std::nullopt;
  return json::write_text(*overlay.design);
}

bool update_widgets(std::vector<Widget>& widgets, std::string_view parent, const std::vector<std::string>& ids) {
  bool changed = false;
  for (auto& w : widgets) {
    if (w.kind == designs::WidgetKind::Alerts && add_rule_ids(w.config, parent, ids)) changed = true;
  }
  return changed;
}

// The widgets a design carries: a scene's, each scene's of a theme, a widget design's one.
bool update_design_widgets(Design& d, std::string_view parent, const std::vector<std::string>& ids) {
  if (auto* scene = std::get_if<designs::Scene>(&d.content)) return update_widgets(scene->layers, parent, ids);
  if (auto* theme = std::get_if<designs::ThemeContent>(&d.content)) {
    bool changed = false;
    for (auto& s : theme->scenes) changed = update_widgets(s.layers, parent, ids) || changed;
    return changed;
  }
  if (auto* widget = std::get_if<designs::WidgetContent>(&d.content)) {
    return widget->widget == designs::WidgetKind::Alerts && add_rule_ids(widget->config, parent, ids);
  }
  return false;
}

}  // namespace

bool add_rule_ids(json::Value& config, std::string_view parent_id, const std::vector<std::string>& new_ids) {
  auto* object = config.as_object();
  if (object == nullptr) return false;
  auto found = object->find("rule_ids");
  if (found == object->end()) return false;
  auto* list = found->second.as_array();
  if (list == nullptr) return false;
  auto holds = [&](std::string_view id) {
    return std::any_of(list->begin(), list->end(), [&](const json::Value& v) {
      const auto* s = v.as_string();
      return s != nullptr && *s == id;
    });
  };
  if (!holds(parent_id)) return false;
  bool appended = false;
  for (const auto& id : new_ids) {
    if (holds(id)) continue;
    list->emplace_back(id);
    appended = true;
  }
  return appended;
}

Result<void, StoreError> insert_overlay(Db& db, const Overlay& o) {
  QV_TRY(check(o));
  auto widgets = json::write_text(o.widgets);
  auto design = design_json(o);
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute(
        "INSERT INTO overlays(id, name, token, width, height, widgets, created_at, updated_at, design) VALUES (?1, "
        "?2, ?3, ?4, ?5, ?6, ?7, ?7, ?8)",
        {o.id, o.name, o.token, o.width, o.height, widgets, o.updated_at, design}));
    return {};
  });
}

Result<Overlay, StoreError> update_overlay(Db& db, const Overlay& o) {
  QV_TRY(check(o));
  auto widgets = json::write_text(o.widgets);
  auto design = design_json(o);
  auto now = now_ms();
  auto changed = QV_TRY(db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute(
        "UPDATE overlays SET name = ?2, width = ?3, height = ?4, widgets = ?5, updated_at = ?6, design = ?7 WHERE "
        "id = ?1",
        {o.id, trim_unicode_ws(o.name), o.width, o.height, widgets, now, design});
  }));
  if (changed == 0) return fail(overlay_not_found());
  return get_overlay(db, o.id);
}

Result<Overlay, StoreError> get_overlay(Db& db, std::string_view id) {
  return db.read_connection([&](Connection& c) -> Result<Overlay, StoreError> {
    auto row = QV_TRY(c.query_row(
        "SELECT id, name, token, width, height, widgets, updated_at, design FROM overlays WHERE id = ?1", {id}));
    if (!row) return fail(overlay_not_found());
    return overlay_from_row(*row);
  });
}

Result<std::optional<Overlay>, StoreError> find_overlay_by_token(Db& db, std::string_view token) {
  return db.read_connection([&](Connection& c) -> Result<std::optional<Overlay>, StoreError> {
    auto row = QV_TRY(c.query_row(
        "SELECT id, name, token, width, height, widgets, updated_at, design FROM overlays WHERE token = ?1", {token}));
    if (!row) return std::optional<Overlay>();
    return std::optional<Overlay>(QV_TRY(overlay_from_row(*row)));
  });
}

Result<void, StoreError> delete_overlay(Db& db, std::string_view id) {
  auto deleted = QV_TRY(db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("DELETE FROM overlays WHERE id = ?1", {id});
  }));
  if (deleted == 0) return fail(overlay_not_found());
  return {};
}

Result<Overlay, StoreError> new_overlay_token(Db& db, std::string_view id) {
  auto changed = QV_TRY(db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("UPDATE overlays SET token = ?2, updated_at = ?3 WHERE id = ?1", {id, new_id(), now_ms()});
  }));
  if (changed == 0) return fail(overlay_not_found());
  return get_overlay(db, id);
}

Result<Overlay, StoreError> create_overlay(Db& db, Overlay overlay) {
  overlay.id = new_ulid(LetterCase::Lower);
  overlay.token = new_id();
  overlay.name = std::string(trim_unicode_ws(overlay.name));
  overlay.updated_at = now_ms();
  QV_TRY(insert_overlay(db, overlay));
  return overlay;
}

Result<Overlay, StoreError> create_starter_overlay(Db& db, std::string_view name, overlays::OverlayPreset starter) {
  Overlay o;
  o.name = name;
  o.width = 1920;
  o.height = 1080;
  o.widgets = overlays::starter_widgets(starter);
  return create_overlay(db, std::move(o));
}

Result<Overlay, StoreError> save_overlay(Db& db, Overlay overlay) {
  auto stored = get_overlay(db, overlay.id);
  if (!stored) {
    if (!std::holds_alternative<StoreError::NotFound>(stored.error().kind)) return fail(std::move(stored).error());
    overlay.token = new_id();
    overlay.name = std::string(trim_unicode_ws(overlay.name));
    overlay.updated_at = now_ms();
    QV_TRY(insert_overlay(db, overlay));
    return overlay;
  }
  overlay.token = stored->token;
  return update_overlay(db, overlay);
}

Result<AlertWidgetUpdate, StoreError> add_rule_ids_to_alert_widgets(Connection& conn, std::string_view parent_id,
                                                                    const std::vector<std::string>& new_ids,
                                                                    std::int64_t at) {
  AlertWidgetUpdate out;
  auto overlays = QV_TRY(conn.query_rows("SELECT id, widgets FROM overlays ORDER BY created_at"));
  for (const auto& r : overlays) {
    auto id = QV_TRY(r.text(0));
    auto widgets = json::read_text<std::vector<Widget>>(QV_TRY(r.text(1)));
    if (!widgets) return fail(StoreError::Damaged{"overlay widgets", widgets.error().text()});
    if (!update_widgets(*widgets, parent_id, new_ids)) continue;
    QV_TRY(conn.execute("UPDATE overlays SET widgets = ?2, updated_at = ?3 WHERE id = ?1",
                        {id, json::write_text(*widgets), at}));
    out.overlay_ids.push_back(std::move(id));
  }
  auto designs = QV_TRY(conn.query_rows(
      "SELECT id, data FROM designs WHERE kind IN ('theme', 'scene', 'widget') ORDER BY created_at, id"));
  for (const auto& r : designs) {
    auto id = QV_TRY(r.text(0));
    auto design = Design::from_json_text(QV_TRY(r.text(1)));
    if (!design) return fail(design_parse_error_to_store(design.error()));
    if (design->built_in || design->branded) continue;
    if (!update_design_widgets(*design, parent_id, new_ids)) continue;
    auto next =
        design->updated_at == std::numeric_limits<std::int64_t>::max() ? design->updated_at : design->updated_at + 1;
    design->updated_at = std::max(at, next);
    QV_TRY(conn.execute("UPDATE designs SET data = ?2, updated_at = ?3 WHERE id = ?1",
                        {id, design->serialize(), design->updated_at}));
    out.design_ids.push_back(std::move(id));
  }
  return out;
}

}  // namespace qv::store
