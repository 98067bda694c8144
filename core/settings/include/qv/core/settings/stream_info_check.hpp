#pragma once
// The rules every stream-information record and saved preset passes before it is
// stored or applied; the checks clean the texts they keep. Pure; any thread.
#include <string>
#include <vector>

#include "qv/core/settings/preset.hpp"
#include "qv/core/settings/stream_info.hpp"
#include "qv/result.hpp"

namespace qv::settings {

// The six shared members cleaned (overrides untouched), or the first problem.
[[nodiscard]] Result<StreamInfo, std::string> check_stream_info_fields(const StreamInfo& info);

// The whole record cleaned, empty overrides dropped, or the first problem; an
// override's problem is prefixed with "per.{platform}.".
[[nodiscard]] Result<StreamInfo, std::string> check_stream_info_preset(const StreamInfo& info);

// The preset to store (trimmed name, checked stream information), or the first problem.
// Another preset with the same name, ASCII case ignored, is a clash.
[[nodiscard]] Result<Preset, std::string> check_preset_save(const Preset& preset, const std::vector<Preset>& existing);

}  // namespace qv::settings
