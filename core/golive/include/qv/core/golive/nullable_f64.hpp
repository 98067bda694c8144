#pragma once
// A measured rate that may be unknown: NaN is written as null, and null reads back as
// NaN, so a stored record with an unknown rate stays readable. Plain data.
#include <limits>
#include <string>

#include "qv/json/codec.hpp"

namespace qv::golive {

struct NullableF64 {
  double value = 0;

  constexpr NullableF64() = default;
  constexpr NullableF64(double v) : value(v) {}        // NOLINT(google-explicit-constructor)
  constexpr operator double() const { return value; }  // NOLINT(google-explicit-constructor)
};

}  // namespace qv::golive

namespace qv::json {

template <>
struct Codec<golive::NullableF64> {
  static std::string expected() { return Codec<double>::expected(); }
  static bool read(TextReader& in, golive::NullableF64& out) {
    if (in.peek() == 'n') {
      out.value = std::numeric_limits<double>::quiet_NaN();
      return in.literal("null");
    }
    return Codec<double>::read(in, out.value);
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, golive::NullableF64& out) {
    if (kind_of(n) == Kind::Null) {
      out.value = std::numeric_limits<double>::quiet_NaN();
      return true;
    }
    return Codec<double>::read(in, n, out.value);
  }
  static void write(Writer& w, golive::NullableF64 v) { Codec<double>::write(w, v.value); }
  static Value to_value(golive::NullableF64 v) { return Codec<double>::to_value(v.value); }
};

}  // namespace qv::json
