#pragma once
// Closed sets of names (enums without data). One registry per enum lists its names in
// declaration order; a name is written as a string and read from the string or from a
// one-member object {"name": null}.
//
//   enum class NoticeLevel { Info, Warn, Error };
//   QV_JSON_ENUM(NoticeLevel, "info", "warn", "error")
//
// Extra names that read as an existing value (aliases) are declared with enum_entries
// and the alias mark; errors list every name in order:
//
//   constexpr auto json_enum(ChatRole*) {
//     using enum ChatRole;
//     return qv::json::enum_entries<ChatRole>({{"everyone", Everyone}, {"subs", Subs},
//                                              {"subscriber", Subs, true}, ...});
//   }
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "qv/json/codec.hpp"
#include "qv/result.hpp"

namespace qv::json {

template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
  bool alias = false;  // read, listed in errors, never written
};

template <class E, std::size_t N>
struct EnumNames {
  std::array<EnumEntry<E>, N> entries;
  std::array<std::string_view, N> names;

  [[nodiscard]] constexpr const EnumEntry<E>* find(std::string_view s) const {
    for (const auto& e : entries) {
      if (e.name.size() == s.size() && e.name == s) return &e;
    }
    return nullptr;
  }
  [[nodiscard]] constexpr std::string_view name_of(E v) const {
    for (const auto& e : entries) {
      if (e.value == v && !e.alias) return e.name;
    }
    return {};
  }
};

// Names of the values 0, 1, 2, ... in order.
template <class E, class... S>
constexpr auto enum_names(S... names) {
  constexpr std::size_t n = sizeof...(S);
  EnumNames<E, n> out{};
  std::size_t i = 0;
  ((out.entries[i] = {std::string_view(names), static_cast<E>(i)}, out.names[i] = std::string_view(names), ++i), ...);
  return out;
}

template <class E, std::size_t N>
constexpr auto enum_entries(const EnumEntry<E> (&entries)[N]) {
  EnumNames<E, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    out.entries[i] = entries[i];
    out.names[i] = entries[i].name;
  }
  return out;
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { json_enum(static_cast<E*>(nullptr)); };

template <NamedEnum E>
inline constexpr auto enum_of = json_enum(static_cast<E*>(nullptr));

// The value named exactly `name`, or the unknown-variant words listing every name.
template <NamedEnum E>
[[nodiscard]] Result<E, std::string> enum_from_name(std::string_view name) {
  if (const auto* e = enum_of<E>.find(name)) return e->value;
  return fail(unknown_variant(name, enum_of<E>.names.data(), enum_of<E>.names.size()));
}

template <NamedEnum E>
struct Codec<E> {
  static std::string expected() { return "string or map"; }

  static bool lookup_text(TextReader& in, std::string_view s, E& out) {
    const auto* e = enum_of<E>.find(s);
    if (e == nullptr) return in.fail_data(unknown_variant(s, enum_of<E>.names.data(), enum_of<E>.names.size()));
    out = e->value;
    return true;
  }
  static bool lookup_tree(TreeReader& in, std::string_view s, E& out) {
    const auto* e = enum_of<E>.find(s);
    if (e == nullptr) return in.fail(unknown_variant(s, enum_of<E>.names.data(), enum_of<E>.names.size()));
    out = e->value;
    return true;
  }

  static bool read(TextReader& in, E& out) {
    const int c = in.peek();
    if (c == '"') {
      std::string_view s;
      return in.string(s) && lookup_text(in, s, out);
    }
    if (c < 0) return in.fail(Category::Eof, "EOF while parsing a value");
    if (c != '{') return in.fail(Category::Syntax, "expected value", true);
    if (!in.enter()) return false;
    in.bump();
    const int k = in.peek();
    if (k == '}') return in.fail(Category::Syntax, "expected value", true);
    if (k < 0) return in.fail(Category::Eof, "EOF while parsing an object");
    if (k != '"') return in.fail(Category::Syntax, "key must be a string", true);
    std::string_view s;
    if (!in.string(s) || !lookup_text(in, s, out) || !in.colon()) return false;
    // The name is one more path step while its value is read.
    if (in.peek() != 'n') {
      in.fail_invalid_type("unit");
      return in.push_key(s);
    }
    if (!in.literal("null")) return in.push_key(s);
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
    if (k == Kind::String) return lookup_tree(in, string_of(n), out);
    if (k != Kind::Object) return fail_invalid_type(in, n, expected());
    const auto& members = members_of(n);
    if (members.size() != 1) return in.fail("invalid value: map, expected map with a single key");
    const auto& [name, value] = *members.begin();
    if (!lookup_tree(in, name, out)) return false;
    if (kind_of(value) == Kind::Null) return true;
    if (in.content() && kind_of(value) == Kind::Object && members_of(value).empty()) return true;
    return fail_invalid_type(in, value, "unit");
  }

  static void write(Writer& w, E v) { w.string(enum_of<E>.name_of(v)); }
  static Value to_value(E v) { return Value(enum_of<E>.name_of(v)); }
};

// Maps keyed by names: entries follow the enum's order, which is the order of its values.
template <NamedEnum E>
struct MapKey<E> {
  static bool from_text(TextReader& in, std::string_view s, E& out) { return Codec<E>::lookup_text(in, s, out); }
  static bool from_tree(TreeReader& in, const std::string& s, E& out) { return Codec<E>::lookup_tree(in, s, out); }
  static std::string_view name(E k) { return enum_of<E>.name_of(k); }
};

}  // namespace qv::json

#define QV_JSON_ENUM(Type, ...) \
  [[maybe_unused]] constexpr auto json_enum(Type*) { return ::qv::json::enum_names<Type>(__VA_ARGS__); }
