#pragma once
// The compiled-in table of the local API's operations: method and path template below
// /api/v1 ("/goals/{id}"), in the fixed order that route templates are looked up in.
// Constant; any thread.
#include <span>
#include <string_view>

namespace qv::server {

struct ApiOperation {
  std::string_view method;
  // Relative to /api/v1; a segment written {name} is a parameter.
  std::string_view path;
};

// 525 rows under 414 distinct paths; the first is GET /status.
[[nodiscard]] std::span<const ApiOperation> api_operations();

}  // namespace qv::server
