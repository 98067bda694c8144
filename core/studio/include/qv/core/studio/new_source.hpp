#pragma once
// NewSource: the kind, name and settings of a source to create, read from the body that
// adds an item to a scene or fills a global audio channel. Only its three members are
// looked at; the rest of the body belongs to the route's own record.
// Plain value; any thread.
#include <string>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

struct NewSource {
  std::string kind;
  std::string name;
  // Taken as given, whatever its JSON type; null when absent.
  json::Value settings;
};
QV_JSON_RECORD(NewSource,
    field("kind", &Self::kind),
    field("name", &Self::name),
    field("settings", &Self::settings, defaulted))

}  // namespace qv::studio
