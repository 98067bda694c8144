#pragma once
// The check and clean-up of the stored creator links, and the merge of a patch from the
// web interface into them. Every message begins with the path of the member at fault.
// Pure; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/settings/creator_links.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::links {

inline constexpr std::size_t kMaxCustomLinks = 6;

// The links with every text trimmed, empty texts absent and empty custom entries
// dropped; or the first problem. Members the record doesn't know pass unchanged.
[[nodiscard]] Result<settings::CreatorLinks, std::string> clean_creator_links(settings::CreatorLinks links);

// A string member sets the target, null clears it, an absent one leaves it; any other
// value is "{key}: must be a string."
[[nodiscard]] std::optional<std::string> read_optional_string(const json::Object& object, std::string_view key,
                                                              std::optional<std::string>& target);

// The current links with the patch's members applied, then checked. Other members go
// into the kept ones (null removes one); `resolved` is ignored. The current record is
// never changed.
[[nodiscard]] Result<settings::CreatorLinks, std::string> apply_patch(const settings::CreatorLinks& current,
                                                                      const json::Object& patch);

}  // namespace qv::links
