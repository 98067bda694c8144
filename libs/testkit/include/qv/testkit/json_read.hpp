#pragma once
// Record-reading outcomes as one line each, so a table can state what every reader
// gives: "ok", or the reader's words. The *_outcome forms carry the member path and
// position; the *_message forms only the words. Writing helpers give the text forms.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace qv::testkit {

// Read from text: "ok", or "path: words at line L column C".
template <class T>
std::string text_outcome(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? std::string("ok") : r.error().text_with_path();
}

// Read from a parsed value tree: "ok", or the words (trees carry no positions).
template <class T>
std::string value_outcome(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "unparsable: " + v.error().text();
  auto r = json::read_value<T>(*v);
  return r ? std::string("ok") : r.error().text();
}

// Read from buffered content: "ok", or the words.
template <class T>
std::string content_outcome(std::string_view text) {
  auto c = json::parse_content(text);
  if (!c) return "unparsable: " + c.error().text();
  auto r = json::read_content<T>(*c);
  return r ? std::string("ok") : r.error().text();
}

// The same three, giving only the error's words (no path, no position).
template <class T>
std::string text_message(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? std::string("ok") : r.error().message;
}
template <class T>
std::string value_message(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "unparsable: " + v.error().text();
  auto r = json::read_value<T>(*v);
  return r ? std::string("ok") : r.error().message;
}
template <class T>
std::string content_message(std::string_view text) {
  auto c = json::parse_content(text);
  if (!c) return "unparsable: " + c.error().text();
  auto r = json::read_content<T>(*c);
  return r ? std::string("ok") : r.error().message;
}

// The record read from text, which must succeed.
template <class T>
T read_ok(std::string_view text) {
  auto r = json::read_text<T>(text);
  EXPECT_TRUE(r.has_value()) << text << ": " << (r ? "" : r.error().text_with_path());
  return r ? *r : T{};
}

// Compact text of the value form (keys in byte order).
template <class T>
std::string value_text(const T& v) {
  return json::write_compact(json::to_value(v));
}

// Text -> record -> text in declaration order, or "error: " and the reader's words.
template <class T>
std::string rewrite(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? json::write_text(*r) : "error: " + r.error().text_with_path();
}

// Value tree -> record -> text, or "error: " and the reader's words.
template <class T>
std::string rewrite_value(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "unparsable: " + v.error().text();
  auto r = json::read_value<T>(*v);
  return r ? json::write_text(*r) : "error: " + r.error().text();
}

// Text -> record -> value form, or "error: " and the reader's words.
template <class T>
std::string revalue(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? value_text(*r) : "error: " + r.error().text_with_path();
}

}  // namespace qv::testkit
