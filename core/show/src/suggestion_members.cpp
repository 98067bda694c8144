#include "qv/core/show/suggestion_members.hpp"

#include "qv/json/codec.hpp"

namespace qv::show {

void json_write_field_confidence(json::Writer& w, double confidence) {
  w.key("confidence");
  w.f64(confidence);
}

void json_write_field_suggestion_state(json::Writer& w, SuggestionState state) {
  w.key("state");
  json::Codec<SuggestionState>::write(w, state);
}

void json_write_field_seconds(json::Writer& w, std::optional<std::uint32_t> seconds) {
  w.key("seconds");
  if (!seconds) return w.null();
  w.u64(*seconds);
}

void json_map_put_suggestion_state(json::Object& o, SuggestionState state) {
  o.insert_or_assign("state", json::Codec<SuggestionState>::to_value(state));
}

}  // namespace qv::show
