#include "qv/engine/store_calls.hpp"

#include "qv/store/alerts/alert_rules.hpp"
#include "qv/store/chat/autoreplies.hpp"
#include "qv/store/chat/bot_content.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/store/events/goals.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/store/read_queries.hpp"

namespace qv::engine {

EngineCall<std::vector<bot::Goal>> list_goals(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::goals(db); });
}

EngineCall<std::vector<alerts::AlertRule>> list_alert_rules(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::alert_rules(db); });
}

EngineCall<std::vector<designs::Design>> list_designs(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::list_designs(db); });
}

EngineCall<std::vector<bot::Timer>> list_timers(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::timers(db); });
}

EngineCall<std::vector<bot::Command>> list_commands(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::commands(db); });
}

EngineCall<std::vector<bot::AutoReply>> list_autoreplies(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::autoreplies(db); });
}

EngineCall<std::vector<store::StoreInstallRecord>> list_store_installs(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::store_installs(db); });
}

EngineCall<std::optional<store::StoreUndoSummary>> latest_store_undo(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::latest_store_undo(db); });
}

EngineCall<std::optional<std::int64_t>> last_stream_started_at(Engine engine) {
  return engine.with_db([](store::Db& db) { return store::last_stream_online(db); });
}

EngineCall<designs::Design> insert_design(Engine engine, designs::Design design) {
  return engine.with_db(
      [design = std::move(design)](store::Db& db) { return store::insert_design(db, design); });
}

}  // namespace qv::engine
