#pragma once
// Unit: the payload of an alternative that carries no data in an externally or
// adjacently tagged union. Read from null (buffered content also takes {}), written as null.
#include <string>

#include "qv/json/codec.hpp"

namespace qv::json {

struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

template <>
struct Codec<Unit> {
  static std::string expected() { return "unit"; }
  static bool read(TextReader& in, Unit&) {
    if (in.peek() != 'n') return in.fail_invalid_type(expected());
    return in.literal("null");
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, Unit&) {
    if (kind_of(n) == Kind::Null) return true;
    if (in.content() && kind_of(n) == Kind::Object && members_of(n).empty()) return true;
    return fail_invalid_type(in, n, expected());
  }
  static void write(Writer& w, Unit) { w.null(); }
  static Value to_value(Unit) { return Value(); }
};

}  // namespace qv::json
