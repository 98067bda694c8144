#pragma once
// A 32-bit float member of a look (outline width, letter spacing). It reads any JSON
// number but refuses one beyond the float range: rounded, that would be infinite, which
// is written as null and could then never be read back. Plain data.
#include <cmath>
#include <string>

#include "qv/json/codec.hpp"

namespace qv::looks {

struct FiniteF32 {
  float value = 0;

  constexpr FiniteF32() = default;
  constexpr FiniteF32(float v) : value(v) {}  // NOLINT(google-explicit-constructor)
  constexpr operator float() const { return value; }  // NOLINT(google-explicit-constructor)
};

// "invalid value: floating point `1e39`, expected f32" for a number out of float range.
[[nodiscard]] std::string f32_out_of_range(const json::Number& n);

}  // namespace qv::looks

namespace qv::json {

template <>
struct Codec<looks::FiniteF32> {
  static std::string expected() { return Codec<float>::expected(); }
  static bool read(TextReader& in, looks::FiniteF32& out) {
    const int c = in.peek();
    if (c != '-' && (c < '0' || c > '9')) return in.fail_invalid_type(expected());
    Number n;
    if (!in.number(n)) return false;
    return fit(n, out) || in.fail_data(looks::f32_out_of_range(n));
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, looks::FiniteF32& out) {
    const Kind k = kind_of(n);
    if (k != Kind::U64 && k != Kind::I64 && k != Kind::F64) return fail_invalid_type(in, n, expected());
    return fit(number_of(n), out) || in.fail(looks::f32_out_of_range(number_of(n)));
  }
  static void write(Writer& w, looks::FiniteF32 v) { w.f32(v.value); }
  static Value to_value(looks::FiniteF32 v) { return Value(v.value); }

 private:
  static bool fit(const Number& n, looks::FiniteF32& out) {
    const float f = Codec<float>::from(n);
    if (!std::isfinite(f)) return false;
    out.value = f;
    return true;
  }
};

}  // namespace qv::json
