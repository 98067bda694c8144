#pragma once
// What a synced document's content is compared by: its hash over compact JSON with
// sorted keys, with the members that change on every save (update time, page token)
// blanked first, and the synced form of a design. Pure; any thread.
#include <string>
#include <string_view>

#include "qv/core/designs/design.hpp"
#include "qv/json/value.hpp"

namespace qv::engine {

// 64 lower-case hex digits of SHA-256. For `design` the member `updated_at` is set to 0,
// for `overlay` also `token` to ""; only when the content is an object.
[[nodiscard]] std::string sync_content_hash(std::string_view kind, const json::Value& content);

// The design's value form with `updated_at` 0.
[[nodiscard]] json::Value design_sync_value(const designs::Design& design);

}  // namespace qv::engine
