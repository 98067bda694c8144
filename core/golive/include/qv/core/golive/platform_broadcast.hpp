#pragma once
// One platform of a planned stream: the scheduled broadcast the platform made for it (id
// and address), or a note saying why there is none. `platform` is plain text here.
#include <optional>
#include <string>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::golive {

struct PlatformBroadcast {
  std::string platform;
  std::optional<std::string> id;
  std::optional<std::string> url;
  std::optional<std::string> note;
  bool operator==(const PlatformBroadcast&) const = default;
};
QV_JSON_RECORD(PlatformBroadcast,
               field("platform", &Self::platform),
               field("id", &Self::id, defaulted, omit_if_none),
               field("url", &Self::url, defaulted, omit_if_none),
               field("note", &Self::note, defaulted, omit_if_none))

// Inserts `broadcasts` of a planned stream's answer.
void write_schedule_broadcasts(json::Object& o, const std::vector<PlatformBroadcast>& broadcasts);

}  // namespace qv::golive
