#pragma once
// Adjacently tagged unions: {"<tag>": "name", "<content>": payload}; an alternative
// without data (Unit) is written with the tag alone. The array form is [name, payload].
//
//   using Inbound = std::variant<Hello, qv::json::Unit>;
//   QV_JSON_ADJACENT(Inbound, "Inbound", "op", "d", "hello", "ping")
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "qv/json/record.hpp"
#include "qv/json/unit.hpp"

namespace qv::json {

template <class V, std::size_t N>
struct AdjacentDesc {
  std::string_view name;
  std::string_view tag;
  std::string_view content;
  std::array<std::string_view, N> names;
};

template <class V, class... S>
constexpr auto adjacently_tagged(std::string_view name, std::string_view tag, std::string_view content, S... names) {
  static_assert(sizeof...(S) == std::variant_size_v<V>, "one name per alternative");
  return AdjacentDesc<V, sizeof...(S)>{name, tag, content, {std::string_view(names)...}};
}

template <class V>
concept AdjacentUnion = requires { json_adjacent(static_cast<V*>(nullptr)); };

template <AdjacentUnion V>
inline constexpr auto adjacent_of = json_adjacent(static_cast<V*>(nullptr));

template <AdjacentUnion V>
struct Codec<V> {
  static constexpr const auto& desc = adjacent_of<V>;
  static constexpr std::size_t N = std::variant_size_v<V>;

  static std::string expected() { return "adjacently tagged enum " + std::string(desc.name); }
  static constexpr std::size_t index_of(std::string_view s) { return name_index(desc.names, s); }
  static std::string missing(std::string_view key) { return "missing field `" + std::string(key) + "`"; }
  static std::string duplicate(std::string_view key) { return "duplicate field `" + std::string(key) + "`"; }

  template <std::size_t I = 0>
  static bool read_text_payload(std::size_t i, TextReader& in, V& out) {
    if constexpr (I == N) {
      return false;
    } else {
      if (i != I) return read_text_payload<I + 1>(i, in, out);
      using A = std::variant_alternative_t<I, V>;
      return Codec<A>::read(in, out.template emplace<I>());
    }
  }
  template <std::size_t I = 0, class Node>
  static bool read_tree_payload(std::size_t i, TreeReader& in, const Node& n, V& out) {
    if constexpr (I == N) {
      return false;
    } else {
      if (i != I) return read_tree_payload<I + 1>(i, in, n, out);
      using A = std::variant_alternative_t<I, V>;
      return Codec<A>::read(in, n, out.template emplace<I>());
    }
  }
  // No content member: only an alternative without data may do without.
  template <std::size_t I = 0>
  static bool without_payload(std::size_t i, V& out) {
    if constexpr (I == N) {
      return false;
    } else {
      if (i != I) return without_payload<I + 1>(i, out);
      if constexpr (std::is_same_v<std::variant_alternative_t<I, V>, Unit>) {
        out.template emplace<I>();
        return true;
      }
      return false;
    }
  }

  static bool read_tag(TextReader& in, std::size_t& index) {
    if (in.peek() != '"') return in.fail_invalid_type("variant identifier");
    std::string_view s;
    if (!in.string(s)) return false;
    index = index_of(s);
    return index < N || in.fail_data(unknown_variant(s, desc.names.data(), N));
  }

  static bool read(TextReader& in, V& out) {
    const int c = in.peek();
    if (c != '{' && c != '[') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    std::size_t index = N;
    if (c == '[') {
      bool has;
      if (!in.next_element(true, has)) return false;
      if (!has) return in.fail_data("invalid length 0, expected " + expected());
      if (!read_tag(in, index) || !in.next_element(false, has)) return false;
      if (!has) return in.fail_data("invalid length 1, expected " + expected());
      if (!read_text_payload(index, in, out)) return in.push_index(1);
      return in.end_fixed_array();
    }
    bool have_content = false;
    std::optional<Content> early;  // content met before the tag
    std::string_view key;
    bool has;
    if (!in.first_key(has, key)) return false;
    while (has) {
      if (key == desc.tag) {
        if (index != N) return in.fail_data(duplicate(desc.tag));
        if (!in.colon() || !read_tag(in, index)) return false;
      } else if (key == desc.content) {
        if (have_content) return in.fail_data(duplicate(desc.content));
        have_content = true;
        if (!in.colon()) return false;
        if (index != N) {
          if (!read_text_payload(index, in, out)) return in.push_key(desc.content);
        } else if (!in.content(early.emplace())) {
          return false;
        }
      } else if (!in.colon() || !in.skip_value()) {
        return false;
      }
      if (!in.next_key(has, key)) return false;
    }
    in.leave();
    if (index == N) return in.fail_data(missing(desc.tag));
    if (!have_content) return without_payload(index, out) || in.fail_data(missing(desc.content));
    if (!early) return true;
    TreeReader tree(true);
    if (read_tree_payload(index, tree, *early, out)) return true;
    return in.adopt(std::move(tree.error()));
  }

  template <class Node>
  static bool read_tag(TreeReader& in, const Node& n, std::size_t& index) {
    if (kind_of(n) != Kind::String) return fail_invalid_type(in, n, "variant identifier");
    index = index_of(string_of(n));
    return index < N || in.fail(unknown_variant(string_of(n), desc.names.data(), N));
  }

  template <class Node>
  static bool read(TreeReader& in, const Node& n, V& out) {
    std::size_t index = N;
    if (kind_of(n) == Kind::Array) {
      const auto& items = items_of(n);
      if (items.empty()) return in.fail("invalid length 0, expected " + expected());
      if (!read_tag(in, items[0], index)) return false;
      if (items.size() < 2) return in.fail("invalid length 1, expected " + expected());
      if (!read_tree_payload(index, in, items[1], out)) return false;
      if (items.size() > 2) {
        return in.fail("invalid length " + std::to_string(items.size()) + ", expected " +
                       (in.content() ? elements_in_sequence(2) : std::string("fewer elements in array")));
      }
      return true;
    }
    if (kind_of(n) != Kind::Object) return fail_invalid_type(in, n, expected());
    const Node* payload = nullptr;
    for (const auto& [key, value] : members_of(n)) {
      if (key == desc.tag) {
        if (index != N) return in.fail(duplicate(desc.tag));
        if (!read_tag(in, value, index)) return false;
      } else if (key == desc.content) {
        if (payload != nullptr) return in.fail(duplicate(desc.content));
        payload = &value;
      }
    }
    if (index == N) return in.fail(missing(desc.tag));
    if (payload == nullptr) return without_payload(index, out) || in.fail(missing(desc.content));
    return read_tree_payload(index, in, *payload, out);
  }

  static void write(Writer& w, const V& v) {
    std::visit(
        [&](const auto& alt) {
          using A = std::remove_cvref_t<decltype(alt)>;
          w.begin_object();
          w.key(desc.tag);
          w.string(desc.names[v.index()]);
          if constexpr (!std::is_same_v<A, Unit>) {
            w.key(desc.content);
            Codec<A>::write(w, alt);
          }
          w.end_object();
        },
        v);
  }
  static Value to_value(const V& v) {
    return std::visit(
        [&](const auto& alt) {
          using A = std::remove_cvref_t<decltype(alt)>;
          Object o;
          o.emplace(std::string(desc.tag), Value(desc.names[v.index()]));
          if constexpr (!std::is_same_v<A, Unit>) o.emplace(std::string(desc.content), Codec<A>::to_value(alt));
          return Value(std::move(o));
        },
        v);
  }
};

}  // namespace qv::json

#define QV_JSON_ADJACENT(Type, Name, Tag, ContentKey, ...)                                    \
  [[maybe_unused]] constexpr auto json_adjacent(Type*) {                                       \
    return ::qv::json::adjacently_tagged<Type>(Name, Tag, ContentKey, __VA_ARGS__);             \
  }
