#pragma once
// One of the user's default alert looks that a store install displaced: the rule and
// the whole variation as it was, kept so the install can be undone. Plain data; any
// thread.
#include <string>
#include <vector>

#include "qv/core/alerts/variation.hpp"
#include "qv/json/read.hpp"

namespace qv::designs {

struct DisplacedDefault {
  std::string rule_id;
  alerts::Variation variation;

  friend bool operator==(const DisplacedDefault&, const DisplacedDefault&) = default;
};
QV_JSON_RECORD(DisplacedDefault, field("rule_id", &Self::rule_id), field("variation", &Self::variation))

// Appends the compact list, as the install's `displaced_defaults` column holds it.
void serialize_displaced_defaults(const std::vector<DisplacedDefault>& list, std::string& out);

}  // namespace qv::designs
