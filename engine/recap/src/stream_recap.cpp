#include "qv/engine/recap/stream_recap.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "qv/engine/store_calls.hpp"
#include "qv/store/events/event_log.hpp"

namespace qv::engine {
namespace {

struct TallyCopy {
  std::optional<std::int64_t> started_at;
  RecapLiveFigures figures;
  bool live = false;
};

struct StreamMaterial {
  std::vector<Event> events;
  store::ChatActivity chat;
  std::optional<std::int64_t> offline;
};

TallyCopy copy_tally(const PipelineState& state) {
  const SessionTally& tally = state.session;
  TallyCopy copy;
  copy.started_at = tally.started_at;
  for (const Money& m : tally.tips) show::add_to_tally(copy.figures.tips, m.currency, m.minor);
  copy.figures.follows = tally.follows;
  copy.figures.subs = tally.subs;
  copy.figures.bits = tally.bits;
  for (const auto& [platform, lines] : tally.chat_lines) copy.figures.messages += lines;
  copy.figures.peak_viewers = tally.peak_viewers;
  copy.live = std::ranges::any_of(state.live, [](const auto& entry) { return entry.second; });
  return copy;
}

Result<StreamMaterial, StoreError> read_material(store::Db& db, std::int64_t since) {
  StreamMaterial m;
  m.events = QV_TRY(store::support_events_since(db, since));
  m.chat = QV_TRY(store::chat_activity(db, since, std::numeric_limits<std::int64_t>::max(), kRecapTopChatters));
  m.offline = QV_TRY(store::last_stream_offline_since(db, since));
  return m;
}

std::vector<show::TopChatter> top_chatters(const std::vector<store::TopChatter>& rows) {
  std::vector<show::TopChatter> out;
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back({r.name, r.messages});
  return out;
}

}  // namespace

boost::asio::awaitable<Result<show::Recap, EngineError>> recap(Engine engine, std::optional<std::int64_t> since) {
  TallyCopy tally = copy_tally(*engine.read_pipeline_state());

  std::optional<std::int64_t> start = since ? since : tally.started_at;
  if (!start) {
    auto last = co_await last_stream_started_at(engine);
    if (!last) co_return fail(std::move(last.error()));
    start = *last;
  }
  if (!start) co_return show::build_recap(std::nullopt, std::nullopt, tally.live, {}, {}, 0, std::nullopt);
  const std::int64_t from = *start;

  auto job = [from](store::Db& db) { return read_material(db, from); };
  auto read = co_await engine.with_db(std::move(job));
  if (!read) co_return fail(std::move(read.error()));
  StreamMaterial& material = *read;

  const std::optional<std::int64_t> ended_at = tally.live ? std::nullopt : material.offline;
  std::optional<RecapLiveFigures> figures;
  if (tally.started_at && *tally.started_at == from) figures = std::move(tally.figures);
  co_return show::build_recap(from, ended_at, tally.live, material.events, top_chatters(material.chat.top),
                              material.chat.messages, figures);
}

}  // namespace qv::engine
