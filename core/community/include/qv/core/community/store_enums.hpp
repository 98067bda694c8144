#pragma once
// The closed name sets of the community store: what an item is and what package
// it installs. Plain values; any thread.
#include <cstdint>

#include "qv/json/enum.hpp"

namespace qv::community {

enum class StoreItemKind : std::uint8_t { Theme, Alert, Widget, Overlay, Plugin };
QV_JSON_ENUM(StoreItemKind, "theme", "alert", "widget", "overlay", "plugin")

enum class StorePackageFormat : std::uint8_t { Quordesign, Quoralert, Quorplugin };
QV_JSON_ENUM(StorePackageFormat, "quordesign", "quoralert", "quorplugin")

// The same set where the answers' package writer names it.
using PackageFormat = StorePackageFormat;

}  // namespace qv::community
