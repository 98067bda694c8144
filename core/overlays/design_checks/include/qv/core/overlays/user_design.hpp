#pragma once
// Turning any design into the creator's own copy, and the design format level: the
// lowest level that holds every feature a design uses. Pure; any thread.
#include <cstdint>
#include <string>

#include "qv/core/designs/design.hpp"

namespace qv::overlays {

// A new id and origin, both times set to `now_ms`, not built in and not branded, the
// format level of what it uses, and no mark. Nothing is checked here.
[[nodiscard]] designs::Design make_user_design(designs::Design design, std::string new_id, designs::Origin origin,
                                               std::int64_t now_ms);

// 3, 2 or 1.
[[nodiscard]] std::uint32_t design_format_level(const designs::Design& design);
[[nodiscard]] bool uses_level_3(const designs::Design& design);
[[nodiscard]] bool uses_level_2(const designs::Design& design);

// Removes mark layers from a theme's or scene's layers and `brand` from a widget
// design's object config; alert designs are left as they are.
void strip_mark(designs::Design& design);

}  // namespace qv::overlays
