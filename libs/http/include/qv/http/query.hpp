#pragma once
// The query of a request as a map from name to value, form-urlencoded ('+' is a space,
// %XX escapes decoded); a name given twice keeps its last value. Pure; any thread.
#include <map>
#include <string>
#include <string_view>

namespace qv::http {

using QueryMap = std::map<std::string, std::string, std::less<>>;

[[nodiscard]] QueryMap parse_query(std::string_view raw);

}  // namespace qv::http
