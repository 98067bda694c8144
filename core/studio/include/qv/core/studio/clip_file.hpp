#pragma once
// ClipFile: one file of the clip library as the clip routes list it. Only written, as a
// value. Plain value; any thread.
#include <cstdint>
#include <string>

#include "qv/json/read.hpp"

namespace qv::studio {

// What made the file.
enum class ClipKind : std::uint8_t { Recording, Replay, Vertical, Edit };
QV_JSON_ENUM(ClipKind, "recording", "replay", "vertical", "edit")

struct ClipFile {
  // The file name with its extension.
  std::string id;
  // The file name without its extension.
  std::string name;
  ClipKind kind = ClipKind::Recording;
  // Without the dot.
  std::string ext;
  std::uint64_t size = 0;
  // Last change, Unix milliseconds.
  std::int64_t modified = 0;
  bool has_captions = false;
};
QV_JSON_RECORD(ClipFile,
    field("id", &Self::id),
    field("name", &Self::name),
    field("kind", &Self::kind),
    field("ext", &Self::ext),
    field("size", &Self::size),
    field("modified", &Self::modified),
    field("has_captions", &Self::has_captions))

}  // namespace qv::studio
