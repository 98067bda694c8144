#pragma once
// The encoder choices in the `encoders` list the studio reports with its settings. The
// list comes from outside, so whatever an element lacks is filled in or the element is
// passed over; reading never fails. Pure; any thread.
#include <optional>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/diagnostics_report.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

// One choice per usable element (an object with a string `id`), in list order.
// `current` is the encoder the studio uses for video now; it marks its entry selected.
[[nodiscard]] std::vector<diagnostics::DiagnosticsEncoder> encoder_entries_from_json(
    const json::Array& encoders, std::optional<std::string_view> current);

}  // namespace qv::studio
