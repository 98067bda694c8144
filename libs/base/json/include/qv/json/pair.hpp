#pragma once
// Two values written as a two-element JSON array ([width, height], [platform, id]).
// PairCodec describes any struct with two members that way; std::pair gets it directly.
// Read only from an array of exactly two elements.
#include <cstddef>
#include <string>
#include <utility>

#include "qv/json/codec.hpp"

namespace qv::json {

template <class T, class A, class B, A T::*First, B T::*Second>
struct PairCodec {
  static std::string expected() { return "a tuple of size 2"; }
  static std::string too_short(std::size_t n) { return "invalid length " + std::to_string(n) + ", expected " + expected(); }

  static bool read(TextReader& in, T& out) {
    if (in.peek() != '[') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    bool has;
    if (!in.next_element(true, has)) return false;
    if (!has) return in.fail_data(too_short(0));
    if (!Codec<A>::read(in, out.*First)) return in.push_index(0);
    if (!in.next_element(false, has)) return false;
    if (!has) return in.fail_data(too_short(1));
    if (!Codec<B>::read(in, out.*Second)) return in.push_index(1);
    return in.end_fixed_array();
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, T& out) {
    if (kind_of(n) != Kind::Array) return fail_invalid_type(in, n, expected());
    const auto& items = items_of(n);
    if (items.size() < 2) return in.fail(too_short(items.size()));
    if (items.size() > 2) {
      return in.fail("invalid length " + std::to_string(items.size()) + ", expected " +
                     (in.content() ? std::string("2 elements in sequence") : std::string("fewer elements in array")));
    }
    return Codec<A>::read(in, items[0], out.*First) && Codec<B>::read(in, items[1], out.*Second);
  }
  static void write(Writer& w, const T& v) {
    w.begin_array();
    w.element();
    Codec<A>::write(w, v.*First);
    w.element();
    Codec<B>::write(w, v.*Second);
    w.end_array();
  }
  static Value to_value(const T& v) { return Value(Array{Codec<A>::to_value(v.*First), Codec<B>::to_value(v.*Second)}); }
};

template <class A, class B>
struct Codec<std::pair<A, B>>
    : PairCodec<std::pair<A, B>, A, B, &std::pair<A, B>::first, &std::pair<A, B>::second> {};

}  // namespace qv::json
