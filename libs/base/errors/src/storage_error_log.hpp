#pragma once
// The ERROR record written before a generic 500 storage answer. Any thread.
#include <string_view>

namespace qv {

// ERROR "storage error" with the field error (a store error's text).
void log_storage_error(std::string_view error);

}  // namespace qv
