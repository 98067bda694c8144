#pragma once
// Floats<N>: a fixed number of 32-bit floats written as a JSON array of exactly N
// numbers (a stereo level pair, an item's six-number frame). A value that is not finite
// is written as null in its place, so the array keeps its length. Read only from an
// array of exactly N numbers. Plain value; any thread.
#include <array>
#include <cstddef>
#include <string>

#include "qv/json/codec.hpp"

namespace qv::studio {

template <std::size_t N>
struct Floats {
  std::array<float, N> at{};

  friend bool operator==(const Floats&, const Floats&) = default;
};

}  // namespace qv::studio

namespace qv::json {

template <std::size_t N>
struct Codec<qv::studio::Floats<N>> {
  using F = qv::studio::Floats<N>;
  static std::string expected() { return "an array of " + std::to_string(N) + " numbers"; }
  static std::string wrong_length(std::size_t n) { return "invalid length " + std::to_string(n) + ", expected " + expected(); }

  static bool read(TextReader& in, F& out) {
    if (in.peek() != '[') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    std::size_t i = 0;
    for (;; ++i) {
      bool has;
      if (!in.next_element(i == 0, has)) return false;
      if (!has) break;
      if (i == N) return in.fail(Category::Syntax, "trailing characters", true);
      if (!Codec<float>::read(in, out.at[i])) return in.push_index(i);
    }
    in.leave();
    return i == N || in.fail_data(wrong_length(i));
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, F& out) {
    if (kind_of(n) != Kind::Array) return fail_invalid_type(in, n, expected());
    const auto& items = items_of(n);
    if (items.size() != N) return in.fail(wrong_length(items.size()));
    for (std::size_t i = 0; i < N; ++i) {
      if (!Codec<float>::read(in, items[i], out.at[i])) return false;
    }
    return true;
  }
  static void write(Writer& w, const F& v) {
    w.begin_array();
    for (float f : v.at) {
      w.element();
      w.f32(f);
    }
    w.end_array();
  }
  static Value to_value(const F& v) {
    Array a;
    a.reserve(N);
    for (float f : v.at) a.push_back(Codec<float>::to_value(f));
    return Value(std::move(a));
  }
};

}  // namespace qv::json
