#pragma once
// The members of a smart-moderation suggestion that have writers of their own: its
// state, its confidence and its duration. The suggestion writes the rest itself.
// Free functions; any thread.
#include <cstdint>
#include <optional>

#include "qv/json/enum.hpp"
#include "qv/json/value.hpp"
#include "qv/json/write.hpp"

namespace qv::show {

enum class SuggestionState : std::uint8_t { Suggested, Done, Undone, Dismissed };
QV_JSON_ENUM(SuggestionState, "suggested", "done", "undone", "dismissed")

// Compact members, each placed after the members written before it.
void json_write_field_confidence(json::Writer& w, double confidence);
void json_write_field_suggestion_state(json::Writer& w, SuggestionState state);
void json_write_field_seconds(json::Writer& w, std::optional<std::uint32_t> seconds);

// `state` of the live frame's suggestion object, replacing any value there.
void json_map_put_suggestion_state(json::Object& o, SuggestionState state);

}  // namespace qv::show
