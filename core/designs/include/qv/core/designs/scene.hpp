#pragma once
// One overlay screen of a design: a named canvas with an optional background and its
// layers. Plain data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/designs/widget.hpp"
#include "qv/json/read.hpp"

namespace qv::designs {

struct Scene {
  std::string key;  // unique within its design ("starting_soon", "custom_1", ...)
  std::string name;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::optional<std::string> background;
  std::vector<Widget> layers;

  friend bool operator==(const Scene&, const Scene&) = default;
};
// The array form may stop before `background`; the read then fails on `layers`.
QV_JSON_RECORD(Scene,
               field("key", &Self::key),
               field("name", &Self::name),
               field("width", &Self::width),
               field("height", &Self::height),
               field("background", &Self::background, defaulted),
               field("layers", &Self::layers))

}  // namespace qv::designs
