#include "qv/engine/recap/end_credits.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "qv/engine/store_calls.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/text/ascii_case.hpp"

namespace qv::engine {
namespace {

struct LastStream {
  std::vector<Event> events;
  std::optional<std::int64_t> offline;
  std::vector<store::ChatModerator> mods;
};

bool lists_empty(const show::Credits& c) {
  return c.followers.empty() && c.subs.empty() && c.gifters.empty() && c.tippers.empty() && c.raiders.empty() &&
         c.mods.empty();
}

Result<LastStream, StoreError> read_last_stream(store::Db& db, std::int64_t since) {
  LastStream s;
  s.events = QV_TRY(store::support_events_since(db, since));
  s.offline = QV_TRY(store::last_stream_offline_since(db, since));
  const std::int64_t until = s.offline.value_or(std::numeric_limits<std::int64_t>::max());
  s.mods = QV_TRY(store::chat_moderators(db, since, until, kCreditsModsLimit));
  return s;
}

std::vector<show::CreditName> sorted_mods(const std::vector<store::ChatModerator>& mods) {
  std::vector<show::CreditName> out;
  out.reserve(mods.size());
  for (const auto& m : mods) out.push_back({m.platform, m.name});
  std::ranges::stable_sort(out, {}, [](const show::CreditName& n) { return ascii_lower(n.name); });
  return out;
}

}  // namespace

boost::asio::awaitable<Result<show::Credits, EngineError>> credits(Engine engine) {
  show::Credits live;
  bool session_started = false;
  bool any_live = false;
  {
    auto state = engine.read_pipeline_state();
    live = state->session.credits;
    session_started = state->session.started_at.has_value();
    any_live = std::ranges::any_of(state->live, [](const auto& entry) { return entry.second; });
  }
  if (session_started || !lists_empty(live) || any_live) co_return live;

  auto started = co_await last_stream_started_at(engine);
  if (!started) co_return fail(std::move(started.error()));
  if (!*started) co_return show::Credits{};
  const std::int64_t since = **started;

  auto job = [since](store::Db& db) { return read_last_stream(db, since); };
  auto read = co_await engine.with_db(std::move(job));
  if (!read) co_return fail(std::move(read.error()));
  LastStream& stream = *read;
  if (stream.offline) {
    const std::int64_t end = *stream.offline;
    std::erase_if(stream.events, [end](const Event& e) { return e.occurred_at > end; });
  }
  show::Credits roll = show::build_credits(stream.events, since);
  roll.mods = sorted_mods(stream.mods);
  roll.started_at = since;
  co_return roll;
}

}  // namespace qv::engine
