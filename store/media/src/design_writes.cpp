#include "qv/store/media/design_writes.hpp"

#include <limits>

#include "qv/core/overlays/design_check.hpp"
#include "qv/core/overlays/user_design.hpp"
#include "qv/json/enum.hpp"
#include "qv/json/read.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

using designs::Design;

std::string_view kind_text(const Design& d) { return json::enum_of<designs::DesignKind>.name_of(d.kind()); }

StoreError design_not_found() { return StoreError::NotFound{"design"}; }

std::string kind_change_text(const Design& stored, const Design& incoming) {
  std::string out = "This design is a";
  if (stored.kind() == designs::DesignKind::Alert) out += "n";
  out += " ";
  out += kind_text(stored);
  out += " design; it can't become a ";
  out += kind_text(incoming);
  out += " design.";
  return out;
}

}  // namespace

StoreError design_parse_error_to_store(const json::Error& error) { return StoreError::Damaged{"design", error.text()}; }

Result<void, StoreError> check_design_savable(const Design& design) {
  if (design.built_in || design.branded) {
    return fail(StoreError::Conflict{"Built-in designs ship with the app and can't be saved as your own."});
  }
  auto check = overlays::check_design_meta(design);
  switch (check.kind) {
    case overlays::DesignCheck::Kind::Accepted:
      return {};
    case overlays::DesignCheck::Kind::NewerFormat:
      return fail(StoreError::Conflict{"This design was made by a newer Quorvel (design format " +
                                       std::to_string(check.schema) + "). Update Quorvel, then try again."});
    case overlays::DesignCheck::Kind::Refused:
      return fail(StoreError::Conflict{check.message});
  }
  return {};
}

Result<Design, StoreError> insert_design(Db& db, const Design& design) {
  QV_TRY(check_design_savable(design));
  auto data = design.serialize();
  auto name = trim_unicode_ws(design.name);
  QV_TRY(db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(
        c.execute("INSERT INTO designs(id, kind, name, data, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                  {design.id, kind_text(design), name, data, design.created_at, design.updated_at}));
    return {};
  }));
  return design;
}

Result<Design, StoreError> update_design(Db& db, Design design, bool adopt_source,
                                         std::optional<std::int64_t> expected_updated_at) {
  QV_TRY(check_design_savable(design));
  return db.write_transaction([&](Connection& c) -> Result<Design, StoreError> {
    auto row = QV_TRY(c.query_row("SELECT data FROM designs WHERE id = ?1", {design.id}));
    if (!row) return fail(design_not_found());
    auto stored = Design::from_json_text(QV_TRY(row->text(0)));
    if (!stored) return fail(design_parse_error_to_store(stored.error()));
    if (expected_updated_at && *expected_updated_at != stored->updated_at) {
      return fail(StoreError::Changed{"design"});
    }
    if (stored->kind() != design.kind()) return fail(StoreError::Conflict{kind_change_text(*stored, design)});

    auto incoming_source = design.origin.source;
    design.origin = stored->origin;
    if (adopt_source && !design.origin.source) design.origin.source = incoming_source;
    std::int64_t next =
        stored->updated_at == std::numeric_limits<std::int64_t>::max() ? stored->updated_at : stored->updated_at + 1;
    design.updated_at = std::max(now_ms(), next);
    design.name = std::string(trim_unicode_ws(design.name));
    design.schema = overlays::design_format_level(design);
    auto data = design.serialize();
    QV_TRY(c.execute("UPDATE designs SET name = ?2, data = ?3, updated_at = ?4 WHERE id = ?1",
                     {design.id, design.name, data, design.updated_at}));
    return design;
  });
}

Result<Design, StoreError> load_design(Db& db, std::string_view id) {
  auto found = QV_TRY(get_design(db, id));
  if (!found) return fail(design_not_found());
  return std::move(*found);
}

Result<void, StoreError> delete_design(Db& db, std::string_view id) {
  auto deleted = QV_TRY(db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("DELETE FROM designs WHERE id = ?1", {id});
  }));
  if (deleted == 0) return fail(design_not_found());
  return {};
}

Result<std::optional<std::string>, StoreError> alert_design(Db& db) {
  auto text = QV_TRY(read_setting(db, kAlertDesignKey));
  if (!text) return std::optional<std::string>();
  auto id = json::read_text<std::optional<std::string>>(*text);
  if (!id) return fail(StoreError(id.error()));
  return std::move(*id);
}

Result<void, StoreError> set_alert_design(Db& db, const std::optional<std::string>& id) {
  return write_setting_json(db, kAlertDesignKey, id ? json::write_text(*id) : std::string("null"));
}

}  // namespace qv::store
