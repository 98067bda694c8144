#pragma once
// The five colours of a look, as CSS colour texts ("#rrggbb"); any text is kept as given.
// Plain data.
#include <string>

#include "qv/json/read.hpp"

namespace qv::looks {

struct Colors {
  std::string text;
  std::string highlight;
  std::string plate;
  std::string accent;
  std::string outline;

  friend bool operator==(const Colors&, const Colors&) = default;
};
QV_JSON_RECORD(Colors,
               field("text", &Self::text),
               field("highlight", &Self::highlight),
               field("plate", &Self::plate),
               field("accent", &Self::accent),
               field("outline", &Self::outline))

}  // namespace qv::looks
