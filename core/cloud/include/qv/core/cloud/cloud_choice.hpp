#pragma once
// The chosen cloud voice (settings row "tts_cloud"). Plain value; any thread.
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::cloud {

struct CloudChoice {
  // None: no cloud voice is chosen.
  std::optional<std::string> voice;

  friend bool operator==(const CloudChoice&, const CloudChoice&) = default;
};
QV_JSON_RECORD(CloudChoice, field("voice", &Self::voice))

}  // namespace qv::cloud
