#pragma once
// Pair<A, B>: two values written as a two-element JSON array (a size as [width, height],
// a device as [name, id]). Read only from an array of exactly two elements.
// Plain value; any thread.
#include <string>

#include "qv/json/codec.hpp"

namespace qv::settings {

template <class A, class B>
struct Pair {
  A first{};
  B second{};

  friend bool operator==(const Pair&, const Pair&) = default;
};

}  // namespace qv::settings

namespace qv::json {

template <class A, class B>
struct Codec<qv::settings::Pair<A, B>> {
  using P = qv::settings::Pair<A, B>;
  static std::string expected() { return "a tuple of size 2"; }
  static std::string too_short(std::size_t n) { return "invalid length " + std::to_string(n) + ", expected " + expected(); }

  static bool read(TextReader& in, P& out) {
    if (in.peek() != '[') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    bool has;
    if (!in.next_element(true, has)) return false;
    if (!has) return in.fail_data(too_short(0));
    if (!Codec<A>::read(in, out.first)) return in.push_index(0);
    if (!in.next_element(false, has)) return false;
    if (!has) return in.fail_data(too_short(1));
    if (!Codec<B>::read(in, out.second)) return in.push_index(1);
    const int c = in.peek();
    if (c == ']') {
      in.bump();
      in.leave();
      return true;
    }
    if (c < 0) return in.fail(Category::Eof, "EOF while parsing a list");
    if (c == ',') {
      in.bump();
      if (in.peek() == ']') return in.fail(Category::Syntax, "trailing comma", true);
    }
    return in.fail(Category::Syntax, "trailing characters", true);
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, P& out) {
    if (kind_of(n) != Kind::Array) return fail_invalid_type(in, n, expected());
    const auto& items = items_of(n);
    if (items.size() < 2) return in.fail(too_short(items.size()));
    if (items.size() > 2) {
      return in.fail("invalid length " + std::to_string(items.size()) + ", expected " +
                     (in.content() ? std::string("2 elements in sequence") : std::string("fewer elements in array")));
    }
    return Codec<A>::read(in, items[0], out.first) && Codec<B>::read(in, items[1], out.second);
  }
  static void write(Writer& w, const P& v) {
    w.begin_array();
    w.element();
    Codec<A>::write(w, v.first);
    w.element();
    Codec<B>::write(w, v.second);
    w.end_array();
  }
  static Value to_value(const P& v) { return Value(Array{Codec<A>::to_value(v.first), Codec<B>::to_value(v.second)}); }
};

}  // namespace qv::json
