#include "qv/engine/speech/pending_speech_list.hpp"

#include <optional>
#include <string>
#include <utility>

#include "qv/engine/frames/frame_builders.hpp"

namespace qv::engine {

json::Value pending_item_value(const store::PendingSpeech& item) {
  json::Object o;
  o.emplace("id", json::Value(item.id));
  o.emplace("event_id", json::Value(item.event_id));
  o.emplace("platform", json::Value(item.platform.value_or("quorvel")));
  o.emplace("name", json::Value(item.name.value_or("Someone")));
  o.emplace("text", json::Value(item.text));
  o.emplace("amount", item.amount ? json::Value(*item.amount) : json::Value(nullptr));
  o.emplace("received_at", json::Value(item.created_at));
  return json::Value(std::move(o));
}

boost::asio::awaitable<Result<json::Value, EngineError>> tts_pending(Engine engine) {
  auto job = [](store::Db& db) { return store::pending_speech_list(db); };
  auto rows = co_await engine.with_db(std::move(job));
  if (!rows) co_return fail(std::move(rows.error()));
  json::Array list;
  list.reserve(rows->size());
  for (const store::PendingSpeech& row : *rows) list.push_back(pending_item_value(row));
  co_return json::Value(std::move(list));
}

boost::asio::awaitable<void> publish_tts_pending(Engine engine) {
  auto list = co_await tts_pending(engine);
  if (!list) co_return;
  engine.broadcast(frame(std::nullopt, "tts_pending", *list));
}

}  // namespace qv::engine
