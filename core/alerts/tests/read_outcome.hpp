#pragma once
// Test helpers: read a record by each reader and describe the outcome as one line.
#include <stdexcept>
#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"

namespace qv::alerts::testing {

template <class R>
std::string outcome(const R& r) {
  if (r) return "ok";
  const auto& e = r.error();
  const std::string path = e.path_text();
  return path.empty() ? e.message : path + ": " + e.message;
}

enum class From { Text, Value, Content };

// "ok", or the error's path and words (no position).
template <class T>
std::string read_as(From from, std::string_view text) {
  if (from == From::Text) return outcome(json::read_text<T>(text));
  if (from == From::Value) {
    auto v = json::parse(text);
    if (!v) return "parse: " + v.error().text();
    return outcome(json::read_value<T>(*v));
  }
  auto c = json::parse_content(text);
  if (!c) return "parse: " + c.error().text();
  return outcome(json::read_content<T>(*c));
}

template <class T>
T read_ok(std::string_view text) {
  auto r = json::read_text<T>(text);
  if (!r) throw std::runtime_error(r.error().text_with_path());
  return std::move(*r);
}

}  // namespace qv::alerts::testing
