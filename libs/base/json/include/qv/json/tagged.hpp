#pragma once
// Internally tagged unions: a std::variant of records whose JSON object holds a tag
// member (`type`, `kind`, `state`, `mode`) naming the alternative beside the
// alternative's own members; written tag first.
//
//   struct ChatWhen { std::string text; };
//   QV_JSON_RECORD_NAMED(ChatWhen, "When::Chat", field("text", &Self::text))
//   struct RaidWhen {};
//   QV_JSON_RECORD_NAMED(RaidWhen, "When::Raid")
//   using When = std::variant<ChatWhen, RaidWhen>;
//   QV_JSON_TAGGED(When, "When", "type", "chat", "raid")   // names in alternative order
//
// Reading collects every other member first, so the tag may stand anywhere; the
// alternative is then read from that buffered content. The array form takes the tag first.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "qv/json/record.hpp"

namespace qv::json {

template <class V, std::size_t N>
struct TaggedDesc {
  std::string_view name;
  std::string_view tag;
  std::array<std::string_view, N> names;
  // Whether buffered content may give the tag as the alternative's position.
  bool numeric_tags = false;
};

template <class V, class... S>
constexpr auto internally_tagged(std::string_view name, std::string_view tag, S... names) {
  static_assert(sizeof...(S) == std::variant_size_v<V>, "one name per alternative");
  return TaggedDesc<V, sizeof...(S)>{name, tag, {std::string_view(names)...}};
}

template <class V, class... S>
constexpr auto internally_tagged_numeric(std::string_view name, std::string_view tag, S... names) {
  auto desc = internally_tagged<V>(name, tag, names...);
  desc.numeric_tags = true;
  return desc;
}

template <class V>
concept TaggedUnion = requires { json_tagged(static_cast<V*>(nullptr)); };

template <TaggedUnion V>
inline constexpr auto tagged_of = json_tagged(static_cast<V*>(nullptr));

inline Content as_content(const Value& v) { return to_content(v); }
inline const Content& as_content(const Content& c) { return c; }

template <TaggedUnion V>
struct Codec<V> {
  static constexpr const auto& desc = tagged_of<V>;
  static constexpr std::size_t N = std::variant_size_v<V>;

  static std::string expected() { return "internally tagged enum " + std::string(desc.name); }
  static constexpr std::size_t index_of(std::string_view s) { return name_index(desc.names, s); }
  static std::string missing_tag() { return "missing field `" + std::string(desc.tag) + "`"; }

  template <std::size_t I>
  static bool read_alternative(TreeReader& in, const Content& rest, V& out) {
    using A = std::variant_alternative_t<I, V>;
    return Codec<A>::read(in, rest, out.template emplace<I>());
  }
  template <std::size_t... I>
  static constexpr auto alternative_readers(std::index_sequence<I...>) {
    return std::array<bool (*)(TreeReader&, const Content&, V&), N>{&read_alternative<I>...};
  }
  static constexpr auto kReaders = alternative_readers(std::make_index_sequence<N>());

  // --- text

  static bool read_tag(TextReader& in, std::size_t& index) {
    if (in.peek() != '"') return in.fail_invalid_type("variant identifier");
    std::string_view s;
    if (!in.string(s)) return false;
    index = index_of(s);
    return index < N || in.fail_data(unknown_variant(s, desc.names.data(), N));
  }
  static bool read_buffered(TextReader& in, std::size_t index, const Content& rest, V& out) {
    TreeReader tree(true);
    if (kReaders[index](tree, rest, out)) return true;
    return in.adopt(std::move(tree.error()));
  }

  static bool read(TextReader& in, V& out) {
    const int c = in.peek();
    if (c != '{' && c != '[') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    Content rest;
    std::size_t index = N;
    if (c == '{') {
      rest.kind = Kind::Object;
      std::string_view key;
      bool has;
      if (!in.first_key(has, key)) return false;
      while (has) {
        if (key == desc.tag) {
          if (index != N) return in.fail_data("duplicate field `" + std::string(desc.tag) + "`");
          if (!in.colon() || !read_tag(in, index)) return false;
        } else {
          std::string k(key);
          Content value;
          if (!in.colon() || !in.content(value)) return false;
          rest.members.emplace_back(std::move(k), std::move(value));
        }
        if (!in.next_key(has, key)) return false;
      }
      in.leave();
      if (index == N) return in.fail_data(missing_tag());
      return read_buffered(in, index, rest, out);
    }
    rest.kind = Kind::Array;
    bool has;
    if (!in.next_element(true, has)) return false;
    if (!has) return in.fail_data(missing_tag());
    if (!read_tag(in, index)) return false;
    for (;;) {
      if (!in.next_element(false, has)) return false;
      if (!has) break;
      if (!in.content(rest.items.emplace_back())) return false;
    }
    in.leave();
    return read_buffered(in, index, rest, out);
  }

  // --- value tree and buffered content

  template <class Node>
  static bool read_tag(TreeReader& in, const Node& n, std::size_t& index) {
    if (kind_of(n) == Kind::String) {
      index = index_of(string_of(n));
      return index < N || in.fail(unknown_variant(string_of(n), desc.names.data(), N));
    }
    if (desc.numeric_tags && in.content() && kind_of(n) == Kind::U64) {
      index = u64_of(n) < N ? static_cast<std::size_t>(u64_of(n)) : N;
      return index < N || in.fail("invalid value: integer `" + std::to_string(u64_of(n)) +
                                  "`, expected variant index 0 <= i < " + std::to_string(N));
    }
    return fail_invalid_type(in, n, "variant identifier");
  }
  static bool read_buffered(TreeReader& in, std::size_t index, const Content& rest, V& out) {
    TreeReader tree(true);
    if (kReaders[index](tree, rest, out)) return true;
    return in.fail(std::move(tree.error().message));
  }

  template <class Node>
  static bool read(TreeReader& in, const Node& n, V& out) {
    Content rest;
    std::size_t index = N;
    if (kind_of(n) == Kind::Object) {
      rest.kind = Kind::Object;
      for (const auto& [key, value] : members_of(n)) {
        if (key == desc.tag) {
          if (index != N) return in.fail("duplicate field `" + std::string(desc.tag) + "`");
          if (!read_tag(in, value, index)) return false;
        } else {
          rest.members.emplace_back(key, as_content(value));
        }
      }
      if (index == N) return in.fail(missing_tag());
      return read_buffered(in, index, rest, out);
    }
    if (kind_of(n) == Kind::Array) {
      const auto& items = items_of(n);
      if (items.empty()) return in.fail(missing_tag());
      if (!read_tag(in, items[0], index)) return false;
      rest.kind = Kind::Array;
      for (std::size_t i = 1; i < items.size(); ++i) rest.items.push_back(as_content(items[i]));
      return read_buffered(in, index, rest, out);
    }
    return fail_invalid_type(in, n, expected());
  }

  // --- writing

  static void write(Writer& w, const V& v) {
    std::visit(
        [&](const auto& alt) {
          using A = std::remove_cvref_t<decltype(alt)>;
          w.begin_object();
          w.key(desc.tag);
          w.string(desc.names[v.index()]);
          Codec<A>::write_members(w, alt);
          w.end_object();
        },
        v);
  }
  static Value to_value(const V& v) {
    return std::visit(
        [&](const auto& alt) {
          using A = std::remove_cvref_t<decltype(alt)>;
          Object o;
          Codec<A>::add_members(o, alt);
          o.insert_or_assign(std::string(desc.tag), Value(desc.names[v.index()]));
          return Value(std::move(o));
        },
        v);
  }
};

}  // namespace qv::json

#define QV_JSON_TAGGED(Type, Name, Tag, ...)                                   \
  [[maybe_unused]] constexpr auto json_tagged(Type*) {                          \
    return ::qv::json::internally_tagged<Type>(Name, Tag, __VA_ARGS__);          \
  }
// As QV_JSON_TAGGED, and buffered content may also give the tag as a position.
#define QV_JSON_TAGGED_NUMERIC(Type, Name, Tag, ...)                            \
  [[maybe_unused]] constexpr auto json_tagged(Type*) {                          \
    return ::qv::json::internally_tagged_numeric<Type>(Name, Tag, __VA_ARGS__);  \
  }
