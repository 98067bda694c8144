#pragma once
// An overlay's link to the design and scene it was made from. Kept as compact JSON in
// the overlay's row (SQL NULL or the text null for none). Plain data; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::designs {

struct DesignRef {
  std::string id;
  std::string scene;     // the `key` of the design's scene
  bool branded = false;  // copied from the design when the overlay was bound to it
  bool follows = false;  // the overlay is rebuilt when the design changes

  // The column text: a DesignRef, or the literal null for none.
  [[nodiscard]] static Result<std::optional<DesignRef>, json::Error> deserialize(std::string_view column);
  // Compact text with all four members.
  [[nodiscard]] std::string serialize() const;

  friend bool operator==(const DesignRef&, const DesignRef&) = default;
};
QV_JSON_RECORD(DesignRef,
               field("id", &Self::id),
               field("scene", &Self::scene),
               field("branded", &Self::branded, defaulted),
               field("follows", &Self::follows, defaulted))

// Sets `design` of an overlay object being built: the link, or null.
void value_write_field_design_ref(json::Object& object, const std::optional<DesignRef>& ref);

}  // namespace qv::designs
