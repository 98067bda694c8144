#pragma once
// The media a design shows: its alert looks' picture, video copy and sound, and the
// media slots of its widgets' and layers' settings. Listed when a design travels in a
// design file and rewritten when its media get new references there. "asset:"
// references are the program's own files and never listed. Pure; any thread.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qv/core/designs/design.hpp"

namespace qv::designs {

// Media ids in a stored design, hashes in one read from a design file; first seen
// first, each once.
[[nodiscard]] std::vector<std::string> design_media_refs(const Design& design);

// Replaces each reference the map has a key for; every other reference stays.
void replace_media_refs(Design& design, const std::map<std::string, std::string, std::less<>>& by_ref);

}  // namespace qv::designs
