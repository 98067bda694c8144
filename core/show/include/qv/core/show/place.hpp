#pragma once
// Where a theme screen goes in OBS: a new scene, on top of or into an existing scene,
// or nowhere. An object tagged by `kind`. Plain value; any thread.
#include <string>
#include <variant>

#include "qv/json/read.hpp"
#include "qv/json/tagged.hpp"

namespace qv::show {

struct PlaceNew {
  friend bool operator==(const PlaceNew&, const PlaceNew&) = default;
};
QV_JSON_RECORD_NAMED(PlaceNew, "Place::New")

// The overlay goes on top of the existing scene `scene`.
struct PlaceOnTop {
  std::string scene;
  friend bool operator==(const PlaceOnTop&, const PlaceOnTop&) = default;
};
QV_JSON_RECORD_NAMED(PlaceOnTop, "Place::OnTop", ::qv::json::RefuseUnknownTag{}, field("scene", &Self::scene))

// The overlay goes into `scene`, whose own browser and image sources are hidden.
struct PlaceReplace {
  std::string scene;
  friend bool operator==(const PlaceReplace&, const PlaceReplace&) = default;
};
QV_JSON_RECORD_NAMED(PlaceReplace, "Place::Replace", ::qv::json::RefuseUnknownTag{}, field("scene", &Self::scene))

struct PlaceSkip {
  friend bool operator==(const PlaceSkip&, const PlaceSkip&) = default;
};
QV_JSON_RECORD_NAMED(PlaceSkip, "Place::Skip")

using Place = std::variant<PlaceNew, PlaceOnTop, PlaceReplace, PlaceSkip>;
QV_JSON_TAGGED(Place, "Place", "kind", "new", "on_top", "replace", "skip")

}  // namespace qv::show
