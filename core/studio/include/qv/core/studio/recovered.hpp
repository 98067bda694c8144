#pragma once
// What was running when the program last ended without a clean quit, and what the
// next Start brought back (studio/session.json). Plain value; any thread.
#include <string>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::studio {

struct Recovered {
  bool record = false;
  bool replay = false;
  bool live = false;
  // What was started again, in order.
  std::vector<std::string> again;
  // What could not be started again, each with its reason.
  std::vector<std::string> failed;

  friend bool operator==(const Recovered&, const Recovered&) = default;
};
// The session marker writes only the three flags; the lists are filled on Start.
QV_JSON_RECORD(Recovered,
    field("record", &Self::record, defaulted),
    field("replay", &Self::replay, defaulted),
    field("live", &Self::live, defaulted),
    field("again", &Self::again, defaulted),
    field("failed", &Self::failed, defaulted))

}  // namespace qv::studio
