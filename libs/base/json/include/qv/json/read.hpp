#pragma once
// Entry points for reading and writing any type with a Codec (records, enums, tagged
// unions, the common member kinds). Include this header to declare and use records.
#include <algorithm>
#include <string>
#include <string_view>

#include "qv/json/adjacent.hpp"
#include "qv/json/codec.hpp"
#include "qv/json/enum.hpp"
#include "qv/json/external.hpp"
#include "qv/json/record.hpp"
#include "qv/json/tagged.hpp"
#include "qv/json/unit.hpp"
#include "qv/result.hpp"

namespace qv::json {

// Reads a whole JSON text: exactly one value with only whitespace around it. Errors carry
// " at line L column C" and the path to the failing value (Error::text_with_path).
template <Encodable T>
[[nodiscard]] Result<T, Error> read_text(std::string_view text) {
  TextReader in(text);
  T out{};
  if (!Codec<T>::read(in, out) || !in.finish()) {
    Error e = std::move(in.error());
    std::reverse(e.path.begin(), e.path.end());
    return fail(std::move(e));
  }
  return out;
}

// Reads from a value tree (a repeated key was already resolved to its last value).
template <Encodable T>
[[nodiscard]] Result<T, Error> read_value(const Value& v) {
  TreeReader in(false);
  T out{};
  if (!Codec<T>::read(in, v, out)) return fail(std::move(in.error()));
  return out;
}

// Reads from buffered content (members in document order, repeats kept).
template <Encodable T>
[[nodiscard]] Result<T, Error> read_content(const Content& c) {
  TreeReader in(true);
  T out{};
  if (!Codec<T>::read(in, c, out)) return fail(std::move(in.error()));
  return out;
}

// Text in declaration order, compact unless options say otherwise.
template <Encodable T>
[[nodiscard]] std::string write_text(const T& v, WriteOptions options = {}) {
  std::string out;
  Writer w(out, options);
  Codec<T>::write(w, v);
  return out;
}

template <Encodable T>
void write_text_to(std::string& out, const T& v, WriteOptions options = {}) {
  Writer w(out, options);
  Codec<T>::write(w, v);
}

// The value form: objects keyed in byte order, f32 members widened to f64.
template <Encodable T>
[[nodiscard]] Value to_value(const T& v) {
  return Codec<T>::to_value(v);
}

}  // namespace qv::json
