#pragma once
// AlertRule: which events raise an alert (event kinds, platforms) and the looks it may
// play. Reading checks form only: empty `kinds`, no variations or no default look are
// the rule check's business. Stored rules are written as text in declaration order;
// answers carry the value form. Plain value; any thread.
#include <string>
#include <vector>

#include "qv/core/alerts/variation.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"

namespace qv::alerts {

struct AlertRule {
  std::string id;
  std::string name;
  bool enabled = false;
  // Event `type` names, kept as given and compared byte for byte by the pipeline.
  std::vector<std::string> kinds;
  // Empty: every platform.
  std::vector<Platform> platforms;
  std::vector<Variation> variations;
  // A new alert of this rule replaces the one playing instead of waiting its turn.
  bool interrupt = false;

  bool operator==(const AlertRule&) const = default;
};
QV_JSON_RECORD(AlertRule,
               field("id", &Self::id),
               field("name", &Self::name),
               field("enabled", &Self::enabled),
               field("kinds", &Self::kinds),
               field("platforms", &Self::platforms, defaulted),
               field("variations", &Self::variations),
               field("interrupt", &Self::interrupt, defaulted))

}  // namespace qv::alerts
