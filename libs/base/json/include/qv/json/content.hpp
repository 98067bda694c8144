#pragma once
// Buffered content: a JSON value kept as it was written, members in document order with
// repeated keys kept, so a record read from it can still refuse a member given twice.
// Plain data: use from any thread, one writer at a time.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qv/json/value.hpp"

namespace qv::json {

struct Content {
  Kind kind = Kind::Null;
  bool b = false;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0;
  std::string s;
  std::vector<Content> items;
  std::vector<std::pair<std::string, Content>> members;

  friend bool operator==(const Content&, const Content&) = default;
};

// Content of a value tree (members in key order, each key once).
[[nodiscard]] Content to_content(const Value& v);

}  // namespace qv::json
