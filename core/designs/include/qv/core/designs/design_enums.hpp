#pragma once
// The closed name sets of a design document: which content it holds, its style and
// motion tags, and how it came to be. Plain values; any thread.
#include <cstdint>

#include "qv/json/enum.hpp"

namespace qv::designs {

// Also the number of the content alternative in DesignContent.
enum class DesignKind : std::uint8_t { Alert, Theme, Scene, Widget };
QV_JSON_ENUM(DesignKind, "alert", "theme", "scene", "widget")

enum class DesignStyle : std::uint8_t { Minimal, Bold, Retro, Playful, Tech, Cozy };
QV_JSON_ENUM(DesignStyle, "minimal", "bold", "retro", "playful", "tech", "cozy")

enum class DesignMotion : std::uint8_t { Still, Smooth, Lively, Bouncy };
QV_JSON_ENUM(DesignMotion, "still", "smooth", "lively", "bouncy")

enum class OriginType : std::uint8_t { BuiltIn, Scratch, Duplicate, Import, AssetPack };
QV_JSON_ENUM(OriginType, "built_in", "scratch", "duplicate", "import", "asset_pack")

}  // namespace qv::designs
