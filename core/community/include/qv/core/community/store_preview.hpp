#pragma once
// How the store shows an item before it is installed: a palette, style and
// motion tags, optional texts and layer hint, and optionally a whole design or
// a custom-alert sample. Read from the catalogue's parsed value; written into
// the store's answers with every member present (none as null). Plain data; any
// thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/alerts/custom_field.hpp"
#include "qv/core/community/palette.hpp"
#include "qv/core/designs/design.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::community {

// A custom alert's HTML and CSS with the fields it lets the user set and sample
// values.
struct StoreCustomAlertPreview {
  std::string html;
  std::string css;
  std::vector<alerts::CustomField> fields;
  json::Object field_values;  // field key to any value, kept as given

  friend bool operator==(const StoreCustomAlertPreview&, const StoreCustomAlertPreview&) = default;
};
QV_JSON_RECORD(StoreCustomAlertPreview,
               field("html", &Self::html),
               field("css", &Self::css),
               field("fields", &Self::fields, defaulted),
               field("field_values", &Self::field_values, defaulted))

struct StorePreviewSpec {
  Palette palette;
  designs::DesignStyle style{};
  designs::DesignMotion motion{};
  std::optional<std::string> headline;
  std::optional<std::string> subline;
  std::optional<std::uint32_t> layers_hint;
  std::optional<designs::Design> design;
  std::optional<StoreCustomAlertPreview> custom_alert;

  friend bool operator==(const StorePreviewSpec&, const StorePreviewSpec&) = default;
};
QV_JSON_RECORD(StorePreviewSpec,
               field("palette", &Self::palette),
               field("style", &Self::style),
               field("motion", &Self::motion),
               field("headline", &Self::headline),
               field("subline", &Self::subline),
               field("layers_hint", &Self::layers_hint),
               field("design", &Self::design),
               field("custom_alert", &Self::custom_alert))

// The catalogue item's `preview` member; its failure fails the item.
[[nodiscard]] Result<StorePreviewSpec, json::Error> read_store_preview(const json::Value& value);

}  // namespace qv::community
