#pragma once
// OptionSpec: one option of a source or filter kind's settings schema, from which the
// web page draws the settings form. Only written, as a value (keys sorted); a group's
// options nest inside it to any depth. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

// The kind of editor.
enum class OptionKind : std::uint8_t {
  Bool, Int, Float, Text, Path, List, Color, ColorAlpha, Font, Button, Group, EditableList
};
QV_JSON_ENUM(OptionKind, "bool", "int", "float", "text", "path", "list", "color", "color_alpha", "font", "button",
             "group", "editable_list")

// Shown only while the option `key` holds one of `values` (or when there is no such option).
struct ShownWhen {
  std::string key;
  std::vector<json::Value> values;

  friend bool operator==(const ShownWhen&, const ShownWhen&) = default;
};
QV_JSON_RECORD(ShownWhen,
    field("key", &Self::key),
    field("values", &Self::values))

struct OptionSpec {
  // The settings key the option edits.
  std::string key;
  std::string label;
  OptionKind kind = OptionKind::Text;
  std::string help;
  bool visible = true;
  bool enabled = true;
  // Number limits; none (or not finite) is written as null.
  std::optional<double> min;
  std::optional<double> max;
  std::optional<double> step;
  bool slider = false;
  // Unit text after a number.
  std::string suffix;
  // A list option's labels, and their values in the same order.
  std::vector<std::string> choices;
  std::vector<json::Value> values;
  // The options inside a group.
  std::vector<OptionSpec> group;
  // The group has a check box turning its options on and off.
  bool checkable = false;
  // What a path option picks: "file", "save", "folder" or "files".
  std::string path;
  // A path option's file filter.
  std::string filter;
  // A text option's variety, e.g. "multiline", "password", "info".
  std::string text_type;
  bool monospace = false;
  std::optional<ShownWhen> shown_when;
  std::optional<json::Value> default_value;

  friend bool operator==(const OptionSpec&, const OptionSpec&) = default;
};
QV_JSON_RECORD(OptionSpec,
    field("key", &Self::key),
    field("label", &Self::label),
    field("kind", &Self::kind),
    field("help", &Self::help),
    field("visible", &Self::visible),
    field("enabled", &Self::enabled),
    field("min", &Self::min),
    field("max", &Self::max),
    field("step", &Self::step),
    field("slider", &Self::slider),
    field("suffix", &Self::suffix),
    field("choices", &Self::choices),
    field("values", &Self::values),
    field("group", &Self::group),
    field("checkable", &Self::checkable),
    field("path", &Self::path),
    field("filter", &Self::filter),
    field("text_type", &Self::text_type),
    field("monospace", &Self::monospace),
    field("shown_when", &Self::shown_when, omit_if_none),
    field("default", &Self::default_value, omit_if_none))

}  // namespace qv::studio
