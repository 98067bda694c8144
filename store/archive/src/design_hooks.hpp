#pragma once
// Call sites for the design helpers that live in core and are not wired in yet.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qv/core/designs/design.hpp"

namespace qv::store::detail {

// check: design_media_refs — the media a design's content refers to (ids or hashes).
[[nodiscard]] std::vector<std::string> design_media_refs(const designs::Design& design);
// check: replace_media_refs — rewrites each reference found in `by_ref`.
void replace_media_refs(designs::Design& design, const std::map<std::string, std::string>& by_ref);
// check: design_schema — the format level the design's features need (1 to 3).
[[nodiscard]] std::uint32_t design_schema(const designs::Design& design);

}  // namespace qv::store::detail
