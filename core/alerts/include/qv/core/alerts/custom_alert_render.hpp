#pragma once
// CustomAlertRender: a custom HTML alert ready to show, as a rendered alert carries it
// under `custom`: the variation's markup and style sheet, the value of each of its
// settings, and the alert's named texts that the markup may insert. Plain value; any thread.
#include <map>
#include <string>

#include "qv/json/read.hpp"

namespace qv::alerts {

struct CustomAlertRender {
  std::string html;
  std::string css;
  // Setting key to any JSON value; written in key byte order.
  json::Object fields;
  // Text variables by name; written in key byte order.
  std::map<std::string, std::string> vars;

  bool operator==(const CustomAlertRender&) const = default;
};
QV_JSON_RECORD(CustomAlertRender,
               field("html", &Self::html),
               field("css", &Self::css),
               field("fields", &Self::fields),
               field("vars", &Self::vars))

}  // namespace qv::alerts
