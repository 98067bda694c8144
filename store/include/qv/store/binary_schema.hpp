#pragma once
// The JSON Schema of a file upload in the local API's description. Pure.
#include "qv/json/value.hpp"

namespace qv::store {

// {"format":"binary","type":"string"}
[[nodiscard]] json::Value binary_schema();

}  // namespace qv::store
