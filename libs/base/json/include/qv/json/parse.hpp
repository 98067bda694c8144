#pragma once
// Strict parsing of a whole JSON text: exactly one value, whitespace around it, at most
// 127 nested arrays and objects. Errors carry the reader's words and line/column.
#include <string_view>

#include "qv/json/content.hpp"
#include "qv/json/error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::json {

// A repeated key keeps its last value.
[[nodiscard]] Result<Value, Error> parse(std::string_view text);
// Members kept in document order, repeats included.
[[nodiscard]] Result<Content, Error> parse_content(std::string_view text);

}  // namespace qv::json
