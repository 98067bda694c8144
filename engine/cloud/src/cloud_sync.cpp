#include "qv/engine/cloud/cloud_sync.hpp"

#include <utility>
#include <vector>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/designs/design.hpp"
#include "qv/core/designs/overlay.hpp"
#include "qv/core/overlays/user_design.hpp"
#include "qv/engine/cloud/sync_content.hpp"
#include "qv/engine/frames/notice.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/engine/state/design_utils.hpp"
#include "qv/engine/store_calls.hpp"
#include "qv/log.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/store/sql_value.hpp"
#include "qv/store/alerts/alert_rules.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/store/media/overlay_writes.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "qv/ulid.hpp"

namespace qv::engine {
namespace {

using designs::Design;
using designs::Overlay;

constexpr std::string_view kLogTarget = "quorvel_engine::cloud_sync";
constexpr std::string_view kBuiltInDesignPrefix = "builtin.";
constexpr std::size_t kMaxCopyNameChars = 60;

constexpr std::string_view kConflictMessage = "Sync: the web's change replaced this PC's";
constexpr std::string_view kConflictKey = "cloud-sync";

std::string overlay_conflict_text(std::string_view copy_name) {
  return "The web\u2019s overlay change replaced this PC\u2019s. Yours is kept as \u201c" + std::string(copy_name) +
         "\u201d.";
}

std::string design_conflict_text(std::string_view copy_name) {
  return "The web\u2019s design change replaced this PC\u2019s. Yours is kept as \u201c" + std::string(copy_name) +
         "\u201d.";
}

std::string alert_rule_conflict_text(std::string_view rule_name) {
  return "The web\u2019s " + std::string(rule_name) + " rule replaced your change on this PC.";
}

void log_apply_failure(std::string_view kind, const EngineError& error) {
  log::warn(kLogTarget, "couldn't apply a synced document", {{"error", error.text()}, {"kind", kind}});
}

// Every overlay in creation order, each as the store keeps it.
Result<std::vector<Overlay>, StoreError> all_overlays(store::Db& db) {
  return db.read_connection([](store::Connection& c) -> Result<std::vector<Overlay>, StoreError> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT id, name, token, width, height, widgets, updated_at, design FROM overlays ORDER BY created_at"));
    std::vector<Overlay> out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
      Overlay o;
      o.id = QV_TRY(r.text(0));
      o.name = QV_TRY(r.text(1));
      o.token = QV_TRY(r.text(2));
      o.width = static_cast<std::int32_t>(QV_TRY(r.int64(3)));
      o.height = static_cast<std::int32_t>(QV_TRY(r.int64(4)));
      o.widgets = QV_TRY(store::read_json_column<std::vector<designs::Widget>>(r, 5));
      o.updated_at = QV_TRY(r.int64(6));
      if (auto design = QV_TRY(r.opt_text(7))) {
        auto ref = designs::DesignRef::deserialize(*design);
        if (!ref) return fail(store::conversion_error(7, ref.error().text_with_path()));
        o.design = std::move(*ref);
      }
      out.push_back(std::move(o));
    }
    return out;
  });
}

struct StoredDocs {
  std::vector<Overlay> overlays;
  std::vector<alerts::AlertRule> rules;
  std::vector<Design> designs;
  std::optional<std::string> alert_design;
};

Result<StoredDocs, StoreError> read_stored_docs(store::Db& db) {
  StoredDocs docs;
  docs.overlays = QV_TRY(all_overlays(db));
  docs.rules = QV_TRY(store::alert_rules(db));
  docs.designs = QV_TRY(store::list_designs(db));
  docs.alert_design = QV_TRY(store::alert_design(db));
  return docs;
}

void add_doc(LocalDocs& docs, std::string_view kind, std::string id, json::Value content) {
  auto key = sync_doc_key(kind, id);
  docs.insert_or_assign(std::move(key), LocalDoc{std::string(kind), std::move(id), std::move(content)});
}

// Updates the design of that id when the store has it, else inserts it as it is.
Result<void, StoreError> save_synced_design(store::Db& db, const Design& design) {
  auto stored = QV_TRY(store::get_design(db, design.id));
  if (stored) {
    QV_TRY(store::update_design(db, design, false, std::nullopt));
  } else {
    QV_TRY(store::insert_design(db, design));
  }
  return {};
}

// Sets the active alert design to `id` when the store has that design; no change otherwise.
Result<void, StoreError> set_stored_alert_design(store::Db& db, const std::string& id) {
  auto stored = QV_TRY(store::get_design(db, id));
  if (!stored) return {};
  return store::set_alert_design(db, id);
}

}  // namespace

std::string sync_copy_name(std::string_view name) {
  std::string copy(trim_unicode_ws(name));
  copy += " (this PC)";
  return std::string(truncate_chars(copy, kMaxCopyNameChars));
}

CloudSync::CloudSync(const Engine& engine, const Clock& clock, std::shared_ptr<CloudNeighbours> neighbours)
    : engine_(engine), clock_(clock), neighbours_(std::move(neighbours)) {
  if (!neighbours_) neighbours_ = std::make_shared<CloudNeighbours>();
}

boost::asio::awaitable<cloud::SyncState> CloudSync::cloud_sync_state() const {
  auto engine = engine_.upgrade();
  if (!engine) co_return cloud::SyncState{};
  auto job = [db = engine->db()] { return store::read_setting(*db, cloud::kSyncSettingsKey); };
  auto row = co_await run_blocking(std::move(job));
  // A row that can't be read or parsed counts as sync never set up; the next save
  // replaces it.
  if (!row || !*row) co_return cloud::SyncState{};
  auto state = cloud::read_sync_state(**row);
  if (!state) co_return cloud::SyncState{};
  co_return std::move(*state);
}

boost::asio::awaitable<void> CloudSync::save_cloud_sync_state(cloud::SyncState state) {
  auto engine = engine_.upgrade();
  if (engine) {
    auto job = [db = engine->db(), text = cloud::write_sync_state(state)] {
      return store::write_setting_json(*db, cloud::kSyncSettingsKey, text);
    };
    auto saved = co_await run_blocking(std::move(job));
    if (!saved) log::warn(kLogTarget, "couldn't save the cloud sync state", {{"error", saved.error().text()}});
  }
  // The running program follows the state it was given even when the write failed.
  refresh_flags(state);
}

void CloudSync::refresh_flags(const cloud::SyncState& state) {
  auto flags = flags_.lock();
  flags->sync_on = state.enabled;
  flags->cloud_overlays = state.enabled && state.use_cloud_overlays;
  flags->cloud_urls = state.cloud_urls;
}

void CloudSync::set_sync_running(bool running) { flags_.lock()->sync_running = running; }

boost::asio::awaitable<Result<LocalDocs, EngineError>> CloudSync::local_sync_docs() const {
  auto engine = engine_.upgrade();
  if (!engine) co_return fail(EngineError(EngineError::Unavailable{"the engine is shutting down"}));
  auto job = [db = engine->db()] { return read_stored_docs(*db); };
  auto stored = co_await run_blocking(std::move(job));
  if (!stored) co_return fail(std::move(stored).error());
  const bool test_alerts = engine->read_pipeline_state()->bot.settings.test_alerts;

  LocalDocs docs;
  for (const auto& overlay : stored->overlays) add_doc(docs, kSyncKindOverlay, overlay.id, overlay_sync_value(overlay));
  for (const auto& rule : stored->rules) add_doc(docs, kSyncKindAlertRule, rule.id, json::to_value(rule));
  for (const auto& design : stored->designs) {
    if (design.built_in) continue;
    add_doc(docs, kSyncKindDesign, design.id, design_sync_value(design));
  }
  json::Object settings;
  settings.emplace("active_alert_design",
                   stored->alert_design ? json::Value(*stored->alert_design) : json::Value(nullptr));
  settings.emplace("test_alerts", json::Value(test_alerts));
  add_doc(docs, kSyncKindSettings, std::string(kSyncSettingsDocId), json::Value(std::move(settings)));
  co_return docs;
}

boost::asio::awaitable<void> CloudSync::apply_synced_doc(std::string kind, std::string id,
                                                         std::optional<json::Value> body) {
  auto engine = engine_.upgrade();
  if (!engine) co_return;
  std::shared_ptr<store::Db> db = engine->db();

  if (kind == kSyncKindOverlay) {
    if (!body) {
      auto job = [db, id] { return store::delete_overlay(*db, id); };
      auto deleted = co_await run_blocking(std::move(job));
      if (!deleted) log_apply_failure(kind, deleted.error());
      co_return;
    }
    auto overlay = json::read_value<Overlay>(*body);
    if (!overlay) co_return;
    // The body's own id decides which overlay is written; an existing one keeps its token.
    auto job = [db, o = std::move(*overlay)] { return store::save_overlay(*db, o); };
    auto saved = co_await run_blocking(std::move(job));
    if (!saved) {
      log_apply_failure(kind, saved.error());
      co_return;
    }
    neighbours_->push_overlay_config(*engine, *saved);
    co_return;
  }

  if (kind == kSyncKindAlertRule) {
    co_await apply_alert_rule(*engine, std::move(id), std::move(body));
    co_await reload_alert_rules(*engine);
    co_return;
  }

  if (kind == kSyncKindDesign) {
    co_await apply_design(*engine, std::move(id), std::move(body));
    co_await neighbours_->reload_active_alert_design(*engine);
    co_return;
  }

  if (kind == kSyncKindSettings) {
    if (body) co_await apply_settings(*engine, std::move(*body));
    co_await neighbours_->reload_active_alert_design(*engine);
  }
}

boost::asio::awaitable<void> CloudSync::apply_alert_rule(Engine engine, std::string id,
                                                         std::optional<json::Value> body) {
  std::shared_ptr<store::Db> db = engine.db();
  if (!body) {
    auto job = [db, id] { return store::delete_alert_rule(*db, id); };
    auto deleted = co_await run_blocking(std::move(job));
    if (!deleted) log_apply_failure(kSyncKindAlertRule, deleted.error());
    co_return;
  }
  auto rule = json::read_value<alerts::AlertRule>(*body);
  if (!rule) co_return;
  auto job = [db, r = std::move(*rule)] { return store::save_alert_rule(*db, r); };
  auto saved = co_await run_blocking(std::move(job));
  if (!saved) log_apply_failure(kSyncKindAlertRule, saved.error());
}

boost::asio::awaitable<void> CloudSync::apply_design(Engine engine, std::string id, std::optional<json::Value> body) {
  std::shared_ptr<store::Db> db = engine.db();
  if (!body) {
    auto job = [db, id] { return store::delete_design(*db, id); };
    auto deleted = co_await run_blocking(std::move(job));
    if (!deleted) log_apply_failure(kSyncKindDesign, deleted.error());
    co_return;
  }
  auto design = Design::from_value(*body);
  // The program's own designs never come from the web.
  if (!design || design->built_in || design->branded) co_return;
  auto job = [db, d = std::move(*design)] { return save_synced_design(*db, d); };
  auto saved = co_await run_blocking(std::move(job));
  if (!saved) log_apply_failure(kSyncKindDesign, saved.error());
}

boost::asio::awaitable<void> CloudSync::apply_settings(Engine engine, json::Value body) {
  const json::Value* member = body.find("active_alert_design");
  const std::string* chosen = member != nullptr ? member->as_string() : nullptr;
  std::optional<std::string> id;
  if (chosen != nullptr) id = *chosen;
  auto job = [db = engine.db(), id = std::move(id)]() -> Result<void, StoreError> {
    if (!id) return store::set_alert_design(*db, std::nullopt);
    // Built-in designs live in the program's catalogue, not in the store.
    if (id->starts_with(kBuiltInDesignPrefix)) return store::set_alert_design(*db, id);
    return set_stored_alert_design(*db, *id);
  };
  auto applied = co_await run_blocking(std::move(job));
  if (!applied) log_apply_failure(kSyncKindSettings, applied.error());
}

boost::asio::awaitable<void> CloudSync::handle_sync_conflict(std::string kind, std::optional<json::Value> content,
                                                             cloud::SyncState& state) {
  if (!content) co_return;
  auto engine = engine_.upgrade();
  if (!engine) co_return;

  std::string text;
  if (kind == kSyncKindOverlay) {
    auto copy_name = co_await keep_overlay_copy(*engine, std::move(*content));
    if (!copy_name) co_return;
    text = overlay_conflict_text(*copy_name);
  } else if (kind == kSyncKindDesign) {
    auto copy_name = co_await keep_design_copy(*engine, std::move(*content));
    if (!copy_name) co_return;
    text = design_conflict_text(*copy_name);
  } else if (kind == kSyncKindAlertRule) {
    const json::Value* name = content->find("name");
    const std::string* rule_name = name != nullptr ? name->as_string() : nullptr;
    text = alert_rule_conflict_text(rule_name != nullptr ? std::string_view(*rule_name) : "an alert");
  } else {
    co_return;
  }

  Notice notice;
  notice.key = std::string(kConflictKey);
  notice.level = NoticeLevel::Info;
  notice.message = std::string(kConflictMessage);
  notice.detail = text;
  engine->publish_text(notice.to_frame());

  state.notes.insert(state.notes.begin(), std::move(text));
  if (state.notes.size() > kMaxSyncNotes) state.notes.resize(kMaxSyncNotes);
}

boost::asio::awaitable<std::optional<std::string>> CloudSync::keep_overlay_copy(Engine engine, json::Value content) {
  auto overlay = json::read_value<Overlay>(content);
  if (!overlay) co_return std::nullopt;
  overlay->name = sync_copy_name(overlay->name);
  auto job = [db = engine.db(), o = std::move(*overlay)] { return store::create_overlay(*db, o); };
  auto created = co_await run_blocking(std::move(job));
  // A copy that can't be stored is given up quietly; the web's version still goes in.
  if (!created) co_return std::nullopt;
  co_return created->name;
}

boost::asio::awaitable<std::optional<std::string>> CloudSync::keep_design_copy(Engine engine, json::Value content) {
  auto design = Design::from_value(content);
  if (!design) co_return std::nullopt;
  designs::Origin origin;
  origin.type = designs::OriginType::Duplicate;
  origin.from = design->name;
  Design copy = overlays::make_user_design(std::move(*design), new_ulid(), std::move(origin), clock_.now_ms());
  copy.name = sync_copy_name(copy.name);
  auto job = [db = engine.db(), d = std::move(copy)] { return store::insert_design(*db, d); };
  auto inserted = co_await run_blocking(std::move(job));
  if (!inserted) co_return std::nullopt;
  co_return inserted->name;
}

boost::asio::awaitable<void> CloudSync::reload_alert_rules(Engine engine) {
  auto rules = co_await list_alert_rules(engine);
  // A failed load keeps the rules the pipeline already has.
  if (!rules) co_return;
  engine.write_pipeline_state()->bot.alert_rules = std::move(*rules);
}

namespace {

boost::asio::awaitable<void> fill_cloud_flags(std::shared_ptr<CloudSync> sync) {
  auto state = co_await sync->cloud_sync_state();
  sync->refresh_flags(state);
}

}  // namespace

EngineTasks::Task cloud_sync_start_task(std::shared_ptr<CloudSync> sync) {
  return [sync = std::move(sync)](Engine) { return fill_cloud_flags(sync); };
}

}  // namespace qv::engine
