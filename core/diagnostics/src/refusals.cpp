#include "qv/core/diagnostics/refusals.hpp"

#include <string>

#include "qv/core/diagnostics/skip_summary.hpp"
#include "qv/log.hpp"

namespace qv::diagnostics {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::studio_host";

}  // namespace

ApiError caption_file_unreadable(std::string_view /*bytes*/) {
  return ApiError::new_(422, "bad_captions", "That clip's caption file can't be read.",
                        "Delete it and make the captions again.");
}

ApiError studio_status_unavailable(std::string_view action, std::string_view what, std::string_view error) {
  log::warn(kLogTarget, "studio output status unavailable; failing closed", {{"what", what}, {"error", error}});
  std::string message = "Couldn't check ";
  message += what;
  message += " before ";
  message += action;
  message += ": ";
  message += error;
  return ApiError::new_(409, "studio_busy", std::move(message), "Wait a moment or restart Studio before retrying.");
}

void serialize_skip_summary(json::Object& o, const std::vector<SkipSummary>& skipped) {
  o.insert_or_assign("not_imported", json::to_value(skipped));
}

}  // namespace qv::diagnostics
