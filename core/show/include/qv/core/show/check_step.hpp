#pragma once
// One step of a show run or of putting a design into OBS, with its outcome. The texts
// belong to the feature that fills them. Plain value; any thread.
#include <string>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::show {

struct CheckStep {
  std::string id;
  std::string label;
  // The step's state as text.
  std::string status;
  std::string detail;
  friend bool operator==(const CheckStep&, const CheckStep&) = default;
};
QV_JSON_RECORD(CheckStep,
    field("id", &Self::id),
    field("label", &Self::label),
    field("status", &Self::status),
    field("detail", &Self::detail))

// Puts `steps` into a run or design-application answer being built, replacing any value there.
void serialize_check_item(json::Object& o, const std::vector<CheckStep>& steps);

}  // namespace qv::show
