#pragma once
// Two refusals shared by several routes: a clip's caption file that can't be taken as
// text, and an outputs-idle check that couldn't learn the studio's state. Any thread.
#include <cstddef>
#include <string_view>

#include "qv/errors/api_error.hpp"

namespace qv::diagnostics {

// Files above this are refused before their content is looked at.
inline constexpr std::size_t kCaptionFileMaxBytes = 1'048'576;

// 422 bad_captions. The bytes are never echoed: they go neither to the answer nor the log.
[[nodiscard]] ApiError caption_file_unreadable(std::string_view bytes);

// Logs a warning and gives the 409 studio_busy refusal. `what` is "stream status",
// "recording status" or "studio stats"; nothing is retried here.
[[nodiscard]] ApiError studio_status_unavailable(std::string_view action, std::string_view what,
                                                 std::string_view error);

}  // namespace qv::diagnostics
