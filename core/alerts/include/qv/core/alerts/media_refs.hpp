#pragma once
// The media a look's content names in its five slots (media, alt_media, poster,
// on_show_media, loop_media): collected for design files and media-in-use answers,
// rewritten when a design file's media get new references. "asset:" references are
// the program's own files and never collected. Pure functions; any thread.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/value.hpp"

namespace qv::alerts {

inline constexpr std::array<std::string_view, 5> kMediaSlots{"media", "alt_media", "poster", "on_show_media",
                                                             "loop_media"};

// Appends the string references of the content's slots, first seen first, each once.
void collect_media_refs(const json::Value& content, std::vector<std::string>& refs);

// Appends one reference unless it is none, an "asset:" reference or already listed.
void add_media_ref(std::vector<std::string>& refs, std::optional<std::string_view> ref);

// Replaces each slot reference that the mapping has a key for.
void rewrite_media_refs(json::Value& content, const std::map<std::string, std::string, std::less<>>& mapping);

}  // namespace qv::alerts
