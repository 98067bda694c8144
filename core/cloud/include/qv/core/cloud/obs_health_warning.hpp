#pragma once
// One warning of the external OBS health sample (live frame `obs_health`), and the
// member `warnings` that lists them in order. Plain values; any thread.
#include <string>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::cloud {

struct ObsHealthWarning {
  std::string id;
  std::string level;
  std::string message;
  std::string hint;

  friend bool operator==(const ObsHealthWarning&, const ObsHealthWarning&) = default;
};
QV_JSON_RECORD(ObsHealthWarning, field("id", &Self::id), field("level", &Self::level),
               field("message", &Self::message), field("hint", &Self::hint))

void put_warnings(json::Object& object, const std::vector<ObsHealthWarning>& warnings);

}  // namespace qv::cloud
