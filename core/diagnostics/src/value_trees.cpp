#include "qv/core/diagnostics/channel_totals.hpp"
#include "qv/core/diagnostics/stored_trees.hpp"

namespace qv::diagnostics {

json::Value serialize_platform_status(const ChannelTotals& totals) { return json::to_value(totals); }

json::Value serialize_channel_totals_response(const ChannelTotalsResponse& r) {
  json::Object o;
  o.emplace("totals", serialize_platform_status(r.totals));
  return json::Value(std::move(o));
}

json::Value serialize_preset_summary(const settings::Preset& p) {
  json::Object o;
  o.emplace("id", json::Value(p.id));
  o.emplace("name", json::Value(p.name));
  o.emplace("info", p.info.to_value());
  o.emplace("updated_at", json::Value(p.updated_at));
  return json::Value(std::move(o));
}

json::Value ScheduledStream::serialize() const {
  json::Object o;
  o.emplace("id", json::Value(id));
  o.emplace("info", info.to_value());
  o.emplace("platforms", json::to_value(platforms));
  o.emplace("start_ms", json::Value(start_ms));
  o.emplace("remind_minutes", json::Value(remind_minutes));
  o.emplace("reminded", json::Value(reminded));
  golive::write_schedule_broadcasts(o, broadcasts);
  return json::Value(std::move(o));
}

json::Value serialize_quote(const Quote& q) { return json::to_value(q); }

json::Value serialize_clip_job(const ClipJob& j) {
  json::Value out = json::to_value(j);
  // A job without an error has no `error` member at all.
  if (j.error) studio::json_map_put_error(*out.as_object(), j.error);
  return out;
}

}  // namespace qv::diagnostics
