#pragma once
// A named, saved StreamInfo the user can apply again. Plain value; any thread.
#include <cstdint>
#include <string>

#include "qv/core/settings/stream_info.hpp"
#include "qv/json/read.hpp"

namespace qv::settings {

struct Preset {
  // A ULID given by the engine on create; empty in a create body.
  std::string id;
  std::string name;
  StreamInfo info;
  // Last save, ms since 1970 UTC.
  std::int64_t updated_at = 0;

  friend bool operator==(const Preset&, const Preset&) = default;
};
QV_JSON_RECORD(Preset,
    field("id", &Self::id, defaulted),
    field("name", &Self::name),
    field("info", &Self::info),
    field("updated_at", &Self::updated_at, defaulted))

}  // namespace qv::settings
