#pragma once
// "ok", or the reader's error text with its path, so tables can state both in one column.
#include <stdexcept>
#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace qv::bot::testing {

template <class T>
std::string from_text(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? "ok" : r.error().text_with_path();
}

template <class T>
std::string from_value(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "parse: " + v.error().text();
  auto r = json::read_value<T>(*v);
  return r ? "ok" : r.error().text_with_path();
}

template <class T>
T read_ok(std::string_view text) {
  auto r = json::read_text<T>(text);
  if (!r) throw std::runtime_error(std::string(text) + ": " + r.error().text_with_path());
  return *r;
}

// The value form as compact text: keys in byte order.
template <class T>
std::string value_text(const T& v) {
  return json::write_compact(json::to_value(v));
}

struct Case {
  std::string (*read)(std::string_view);
  std::string input;
  std::string outcome;
};

}  // namespace qv::bot::testing
