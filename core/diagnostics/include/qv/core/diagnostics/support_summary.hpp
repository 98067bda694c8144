#pragma once
// The finished support report as plain text for people (`SUMMARY.txt` of the support
// archive): the likely causes first, then the facts section by section. Pure; any thread.
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/diagnostics_report.hpp"

namespace qv::diagnostics {

inline constexpr std::string_view kSummaryFile = "SUMMARY.txt";

// Every line ends in LF; the whole text is redacted once more, since the layout joins
// texts that were redacted one by one.
[[nodiscard]] std::string render_support_summary(const SupportReport& report,
                                                 const std::vector<std::string>& known_secrets,
                                                 const std::vector<std::string>& user_names);

}  // namespace qv::diagnostics
