#include "qv/core/events/event.hpp"

#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace qv {
namespace {

template <class E>
Result<E, json::Error> read_bare_name(std::string_view text) {
  // Escaping keeps any column text one JSON string, so only the names read.
  std::string quoted;
  json::append_escaped(quoted, text);
  return json::read_text<E>(quoted);
}

}  // namespace

json::Value event_to_value(const Event& e) {
  json::Object o;
  o.insert_or_assign("id", json::Value(e.id));
  o.insert_or_assign("seq", json::Value(e.seq));
  o.insert_or_assign("platform", json::Value(platform_name(e.platform)));
  if (e.channel) {
    json::Object c;
    c.insert_or_assign("platform", json::Value(platform_name(e.channel->platform)));
    c.insert_or_assign("id", json::Value(e.channel->id));
    c.insert_or_assign("name", json::Value(e.channel->name));
    o.insert_or_assign("channel", json::Value(std::move(c)));
  } else {
    o.insert_or_assign("channel", json::Value());
  }
  o.insert_or_assign("source_id", e.source_id ? json::Value(*e.source_id) : json::Value());
  o.insert_or_assign("occurred_at", json::Value(e.occurred_at));
  o.insert_or_assign("received_at", json::Value(e.received_at));
  o.insert_or_assign("origin", json::to_value(e.origin));
  o.insert_or_assign("kind", event_kind_to_value(e.kind));
  if (e.raw) o.insert_or_assign("raw", *e.raw);
  return json::Value(std::move(o));
}

json::Value events_to_value(const std::vector<Event>& events) {
  json::Array a;
  a.reserve(events.size());
  for (const auto& e : events) a.push_back(event_to_value(e));
  return json::Value(std::move(a));
}

json::Value money_list_to_value(const std::vector<Money>& amounts) {
  json::Array a;
  a.reserve(amounts.size());
  for (const auto& m : amounts) a.push_back(money_to_value(m));
  return json::Value(std::move(a));
}

Result<EventOrigin, json::Error> event_origin_from_column(std::string_view text) {
  return read_bare_name<EventOrigin>(text);
}

Result<Platform, json::Error> platform_from_column(std::string_view text) { return read_bare_name<Platform>(text); }

}  // namespace qv
