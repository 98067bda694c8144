#include "qv/errors/log_internal_error.hpp"

#include <string_view>

#include "qv/log.hpp"
#include "storage_error_log.hpp"

namespace qv {
namespace {

constexpr std::string_view kTarget = "quorvel_server::error";

}  // namespace

void log_internal_error(std::string_view error) {
  log::error(kTarget, "internal error", {{"error", error}});
}

void log_storage_error(std::string_view error) {
  log::error(kTarget, "storage error", {{"error", error}});
}

}  // namespace qv
