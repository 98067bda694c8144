#pragma once
// The IP family of the go-live advanced options: "auto", "v4" or "v6", or the one-member
// object form. Unlike other names, null, numbers, booleans and lists are type errors.
#include <array>
#include <string>
#include <string_view>

#include "qv/core/golive/names.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

inline constexpr std::array<std::string_view, 3> kIpFamilyNames{"auto", "v4", "v6"};

}  // namespace qv::golive

namespace qv::json {

template <>
struct Codec<golive::IpFamily> {
  using E = golive::IpFamily;
  static std::string expected() { return "string or map"; }

  static bool find(std::string_view s, E& out) {
    for (std::size_t i = 0; i < golive::kIpFamilyNames.size(); ++i) {
      if (golive::kIpFamilyNames[i] == s) {
        out = static_cast<E>(i);
        return true;
      }
    }
    return false;
  }
  static std::string unknown(std::string_view s) {
    return unknown_variant(s, golive::kIpFamilyNames.data(), golive::kIpFamilyNames.size());
  }

  static bool read(TextReader& in, E& out) {
    const int c = in.peek();
    if (c == '"') {
      std::string_view s;
      if (!in.string(s)) return false;
      return find(s, out) || in.fail_data(unknown(s));
    }
    if (c != '{') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    if (in.peek() != '"') return in.fail_invalid_type("variant identifier");
    std::string_view s;
    if (!in.string(s)) return false;
    if (!find(s, out)) return in.fail_data(unknown(s));
    if (!in.colon()) return false;
    if (in.peek() != 'n') return in.fail_invalid_type("unit");
    if (!in.literal("null")) return false;
    const int end = in.peek();
    if (end < 0) return in.fail(Category::Eof, "EOF while parsing an object");
    if (end != '}') return in.fail(Category::Syntax, "expected value");
    in.bump();
    in.leave();
    return true;
  }

  template <class Node>
  static bool read(TreeReader& in, const Node& n, E& out) {
    const Kind k = kind_of(n);
    if (k == Kind::String) return find(string_of(n), out) || in.fail(unknown(string_of(n)));
    if (k != Kind::Object) return fail_invalid_type(in, n, expected());
    const auto& members = members_of(n);
    if (members.size() != 1) return in.fail("invalid value: map, expected map with a single key");
    const auto& [name, value] = *members.begin();
    if (!find(name, out)) return in.fail(unknown(name));
    if (kind_of(value) == Kind::Null) return true;
    if (in.content() && kind_of(value) == Kind::Object && members_of(value).empty()) return true;
    return fail_invalid_type(in, value, "unit");
  }

  static std::string_view name(E v) { return golive::kIpFamilyNames[static_cast<std::size_t>(v)]; }
  static void write(Writer& w, E v) { w.string(name(v)); }
  static Value to_value(E v) { return Value(name(v)); }
};

}  // namespace qv::json
