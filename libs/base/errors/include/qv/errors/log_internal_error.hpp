#pragma once
// The ERROR record written before a generic 500 internal answer, so the detail reaches
// the log and never the user. Any thread.
#include <string_view>

namespace qv {

// ERROR "internal error" with the field error.
void log_internal_error(std::string_view error);

}  // namespace qv
