#pragma once
// Externally tagged unions: a std::variant whose data-less alternatives (Unit) are written
// as the plain name and whose others as {"name": payload}.
//
//   using Amount = std::variant<qv::json::Unit, std::string>;
//   QV_JSON_EXTERNAL(Amount, "dollars", "other")   // "dollars" or {"other":"Robux"}
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "qv/json/record.hpp"
#include "qv/json/unit.hpp"

namespace qv::json {

template <class V, std::size_t N>
struct ExternalDesc {
  std::array<std::string_view, N> names;
};

template <class V, class... S>
constexpr auto externally_tagged(S... names) {
  static_assert(sizeof...(S) == std::variant_size_v<V>, "one name per alternative");
  return ExternalDesc<V, sizeof...(S)>{{std::string_view(names)...}};
}

template <class V>
concept ExternalUnion = requires { json_external(static_cast<V*>(nullptr)); };

template <ExternalUnion V>
inline constexpr auto external_of = json_external(static_cast<V*>(nullptr));

template <ExternalUnion V>
struct Codec<V> {
  static constexpr const auto& desc = external_of<V>;
  static constexpr std::size_t N = std::variant_size_v<V>;

  static std::string expected() { return "string or map"; }
  static constexpr std::size_t index_of(std::string_view s) { return name_index(desc.names, s); }
  template <std::size_t I>
  static constexpr bool is_unit() {
    return std::is_same_v<std::variant_alternative_t<I, V>, Unit>;
  }
  template <std::size_t I>
  static std::string needs_payload() {
    using A = std::variant_alternative_t<I, V>;
    return std::string("invalid type: unit variant, expected ") +
           (DescribedRecord<A> ? "struct variant" : "newtype variant");
  }

  template <std::size_t I>
  static bool read_payload_text(TextReader& in, V& out, bool bare) {
    if constexpr (is_unit<I>()) {
      out.template emplace<I>();
      return bare || Codec<Unit>::read(in, std::get<I>(out));
    } else {
      if (bare) return in.fail_data(needs_payload<I>());
      using A = std::variant_alternative_t<I, V>;
      return Codec<A>::read(in, out.template emplace<I>()) || in.push_key(desc.names[I]);
    }
  }
  template <std::size_t I, class Node>
  static bool read_payload_tree(TreeReader& in, const Node* n, V& out) {
    using A = std::variant_alternative_t<I, V>;
    if constexpr (is_unit<I>()) {
      out.template emplace<I>();
      return n == nullptr || Codec<Unit>::read(in, *n, std::get<I>(out));
    } else {
      if (n == nullptr) return in.fail(needs_payload<I>());
      return Codec<A>::read(in, *n, out.template emplace<I>());
    }
  }
  template <std::size_t I = 0>
  static bool dispatch_text(std::size_t i, TextReader& in, V& out, bool bare) {
    if constexpr (I == N) {
      return false;
    } else {
      return i == I ? read_payload_text<I>(in, out, bare) : dispatch_text<I + 1>(i, in, out, bare);
    }
  }
  template <std::size_t I = 0, class Node>
  static bool dispatch_tree(std::size_t i, TreeReader& in, const Node* n, V& out) {
    if constexpr (I == N) {
      return false;
    } else {
      return i == I ? read_payload_tree<I>(in, n, out) : dispatch_tree<I + 1>(i, in, n, out);
    }
  }

  static bool lookup_text(TextReader& in, std::string_view s, std::size_t& i) {
    i = index_of(s);
    return i < N || in.fail_data(unknown_variant(s, desc.names.data(), N));
  }

  static bool read(TextReader& in, V& out) {
    const int c = in.peek();
    std::size_t i;
    std::string_view s;
    if (c == '"') return in.string(s) && lookup_text(in, s, i) && dispatch_text(i, in, out, true);
    if (c < 0) return in.fail(Category::Eof, "EOF while parsing a value");
    if (c != '{') return in.fail(Category::Syntax, "expected value", true);
    if (!in.enter()) return false;
    in.bump();
    if (in.peek() != '"') return in.fail_invalid_type("variant identifier");
    if (!in.string(s) || !lookup_text(in, s, i) || !in.colon() || !dispatch_text(i, in, out, false)) return false;
    const int end = in.peek();
    if (end < 0) return in.fail(Category::Eof, "EOF while parsing an object");
    if (end != '}') return in.fail(Category::Syntax, "expected value");
    in.bump();
    in.leave();
    return true;
  }

  template <class Node>
  static bool read(TreeReader& in, const Node& n, V& out) {
    const Kind k = kind_of(n);
    if (k == Kind::String) {
      const std::size_t i = index_of(string_of(n));
      if (i == N) return in.fail(unknown_variant(string_of(n), desc.names.data(), N));
      return dispatch_tree<0, Node>(i, in, nullptr, out);
    }
    if (k != Kind::Object) return fail_invalid_type(in, n, expected());
    const auto& members = members_of(n);
    if (members.size() != 1) return in.fail("invalid value: map, expected map with a single key");
    const auto& [name, payload] = *members.begin();
    const std::size_t i = index_of(name);
    if (i == N) return in.fail(unknown_variant(name, desc.names.data(), N));
    return dispatch_tree(i, in, &payload, out);
  }

  static void write(Writer& w, const V& v) {
    std::visit(
        [&](const auto& alt) {
          using A = std::remove_cvref_t<decltype(alt)>;
          if constexpr (std::is_same_v<A, Unit>) {
            w.string(desc.names[v.index()]);
          } else {
            w.begin_object();
            w.key(desc.names[v.index()]);
            Codec<A>::write(w, alt);
            w.end_object();
          }
        },
        v);
  }
  static Value to_value(const V& v) {
    return std::visit(
        [&](const auto& alt) {
          using A = std::remove_cvref_t<decltype(alt)>;
          if constexpr (std::is_same_v<A, Unit>) {
            return Value(desc.names[v.index()]);
          } else {
            Object o;
            o.emplace(std::string(desc.names[v.index()]), Codec<A>::to_value(alt));
            return Value(std::move(o));
          }
        },
        v);
  }
};

}  // namespace qv::json

#define QV_JSON_EXTERNAL(Type, ...) \
  [[maybe_unused]] constexpr auto json_external(Type*) { return ::qv::json::externally_tagged<Type>(__VA_ARGS__); }
