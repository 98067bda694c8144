#pragma once
// Reads one record by each of the three readers, so a table can state where they differ.
#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"

namespace qv::looks::testing {

enum class From { Text, Value, Content };

inline const char* name_of(From f) {
  switch (f) {
    case From::Text: return "text";
    case From::Value: return "value";
    case From::Content: return "content";
  }
  return "?";
}

template <class T>
Result<T, json::Error> read_as(From from, std::string_view text) {
  if (from == From::Text) return json::read_text<T>(text);
  if (from == From::Value) {
    auto v = json::parse(text);
    if (!v) return fail(v.error());
    return json::read_value<T>(*v);
  }
  auto c = json::parse_content(text);
  if (!c) return fail(c.error());
  return json::read_content<T>(*c);
}

// The reader's words without the position, or "" when the read succeeded.
template <class T>
std::string error_of(From from, std::string_view text) {
  auto r = read_as<T>(from, text);
  return r ? std::string() : r.error().message;
}

inline constexpr From kAllReaders[] = {From::Text, From::Value, From::Content};

}  // namespace qv::looks::testing
