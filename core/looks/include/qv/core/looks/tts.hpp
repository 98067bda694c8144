#pragma once
// Whether an alert's message is read aloud, and from which amount. Plain data.
#include "qv/json/read.hpp"

namespace qv::looks {

struct Tts {
  bool enabled = false;
  // Events with an amount are read only from this amount up; 0 reads every message.
  double min_amount = 0;

  friend bool operator==(const Tts&, const Tts&) = default;
};
QV_JSON_RECORD(Tts,
               field("enabled", &Self::enabled),
               field("min_amount", &Self::min_amount))

}  // namespace qv::looks
