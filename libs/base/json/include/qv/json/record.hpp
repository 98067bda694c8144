#pragma once
// Records: a struct described once by its field table, which drives the object and
// array readers (text, value tree, buffered content), the text writer (members in
// declaration order, compact or pretty) and the conversion to a Value.
//
//   struct CutBox {
//     double x = 0;
//     std::uint32_t kbps = 6000;
//     std::optional<std::string> note;
//   };
//   QV_JSON_RECORD(CutBox,
//       field("x", &Self::x),                       // required
//       field("kbps", &Self::kbps, defaulted),      // absent: keeps the struct's own default
//       field("note", &Self::note, omit_if_none))   // optional; left out when absent
//
// Member kinds:
//   required             the key must be given (array form: the element must stand)
//   std::optional<T>     absent or null reads as none; still required in the array form
//   defaulted            absent takes the value the struct is built with; may be left off
//                        the end of the array form; null is refused
//   defaults_to(v)       as defaulted, with the value v
//   also_read_as("k")    a second key for the member (giving both is a duplicate)
// Write rules: written always (none as null) unless omit_if_none, omit_if_false,
// omit_if_empty or omit_if_default says to leave the member out.
// QV_JSON_RECORD names the record after its type ("struct CutBox"); QV_JSON_RECORD_NAMED
// gives another name, and a name "Enum::Variant" reads "struct variant Enum::Variant".
// QV_JSON_STRICT_RECORD refuses unknown keys.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "qv/json/codec.hpp"
#include "qv/json/enum.hpp"

namespace qv::json {

enum class Presence : std::uint8_t { Required, Optional, Default };
enum class Omit : std::uint8_t { Never, IfNone, IfFalse, IfEmpty, IfDefault };

struct NoDefault {};
struct DefaultedTag {};
struct Alias {
  std::string_view name;
};
template <class D>
struct DefaultsTo {
  D value;
};

namespace decl {
inline constexpr DefaultedTag defaulted{};
inline constexpr Omit omit_if_none = Omit::IfNone;
inline constexpr Omit omit_if_false = Omit::IfFalse;
inline constexpr Omit omit_if_empty = Omit::IfEmpty;
inline constexpr Omit omit_if_default = Omit::IfDefault;
template <class D>
constexpr DefaultsTo<D> defaults_to(D v) {
  return {v};
}
// A second key that reads into the member; giving both counts as giving it twice.
constexpr Alias also_read_as(std::string_view name) { return {name}; }
}  // namespace decl

// Whether == on M compiles all the way down: std::vector and friends declare == for any
// element type, so a plain requires-check passes and the body then fails to compile.
template <class T>
struct DeepEqualityComparable : std::bool_constant<std::equality_comparable<T>> {};
template <class T, class A>
struct DeepEqualityComparable<std::vector<T, A>> : DeepEqualityComparable<T> {};
template <class T>
struct DeepEqualityComparable<std::optional<T>> : DeepEqualityComparable<T> {};
template <class K, class V, class C, class A>
struct DeepEqualityComparable<std::map<K, V, C, A>> : DeepEqualityComparable<V> {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T, class M, class D = NoDefault>
struct Field {
  using Record = T;
  using Member = M;
  static constexpr bool has_default_value = !std::is_same_v<D, NoDefault>;
  std::string_view name;
  M T::*member;
  Presence presence;
  Omit omit = Omit::Never;
  D default_value{};
  std::string_view alias{};

  // Whether the writer leaves this member out of v.
  [[nodiscard]] bool omitted(const T& v) const {
    const M& m = v.*member;
    switch (omit) {
      case Omit::Never: return false;
      case Omit::IfNone:
        if constexpr (IsOptional<M>::value) return !m.has_value();
        return false;
      case Omit::IfFalse:
        if constexpr (std::is_same_v<M, bool>) return !m;
        return false;
      case Omit::IfEmpty:
        if constexpr (requires { m.empty(); }) return m.empty();
        return false;
      case Omit::IfDefault:
        if constexpr (DeepEqualityComparable<M>::value) return m == default_of();
        return false;
    }
    return false;
  }
  // The value an absent member takes.
  [[nodiscard]] M default_of() const {
    if constexpr (std::is_same_v<D, NoDefault>) {
      return T{}.*member;
    } else {
      return M(default_value);
    }
  }
};

namespace decl {
template <class T, class M>
constexpr auto field(std::string_view name, M T::*member) {
  return Field<T, M>{name, member, IsOptional<M>::value ? Presence::Optional : Presence::Required};
}
template <class T, class M, class D>
constexpr auto with_option(Field<T, M, D> f, DefaultedTag) {
  f.presence = Presence::Default;
  return f;
}
template <class T, class M, class D>
constexpr auto with_option(Field<T, M, D> f, Omit o) {
  f.omit = o;
  return f;
}
template <class T, class M, class D>
constexpr auto with_option(Field<T, M, D> f, Alias a) {
  f.alias = a.name;
  return f;
}
template <class T, class M, class D, class V>
constexpr auto with_option(Field<T, M, D> f, DefaultsTo<V> d) {
  return Field<T, M, V>{f.name, f.member, Presence::Default, f.omit, d.value, f.alias};
}
template <class T, class M, class O, class... Os>
constexpr auto field(std::string_view name, M T::*member, O option, Os... rest) {
  return with_option(field(name, member, rest...), option);
}
}  // namespace decl

struct RefuseUnknownTag {};

template <class T, class... F>
struct RecordDesc {
  static constexpr std::size_t size = sizeof...(F);
  std::string_view name;
  bool refuse_unknown = false;
  std::tuple<F...> fields;
  std::array<std::string_view, size> names;
  std::array<std::string_view, size> aliases;
};

template <class T, class... F>
constexpr auto record(std::string_view name, F... fields) {
  return RecordDesc<T, F...>{name, false, std::tuple<F...>(fields...), {fields.name...}, {fields.alias...}};
}
template <class T, class... F>
constexpr auto record(std::string_view name, RefuseUnknownTag, F... fields) {
  return RecordDesc<T, F...>{name, true, std::tuple<F...>(fields...), {fields.name...}, {fields.alias...}};
}

template <class T>
concept DescribedRecord = requires { json_record(static_cast<T*>(nullptr)); };

template <DescribedRecord T>
inline constexpr auto record_of = json_record(static_cast<T*>(nullptr));

// "struct X" or "struct variant E::V".
std::string record_expected(std::string_view name);
std::string unknown_field(std::string_view key, const std::string_view* names, std::size_t count);
std::string elements_in_sequence(std::size_t count);

template <DescribedRecord T>
struct Codec<T> {
  static constexpr const auto& desc = record_of<T>;
  static constexpr std::size_t N = std::remove_cvref_t<decltype(desc)>::size;
  using Seen = std::bitset<N == 0 ? 1 : N>;

  static std::string expected() { return record_expected(desc.name); }
  static std::string expected_elements() {
    return expected() + " with " + std::to_string(N) + (N == 1 ? " element" : " elements");
  }

  static constexpr std::size_t index_of(std::string_view key, std::size_t hint) {
    if (hint < N && desc.names[hint].size() == key.size() && desc.names[hint] == key) return hint;
    for (std::size_t i = 0; i < N; ++i) {
      if (desc.names[i].size() == key.size() && desc.names[i] == key) return i;
    }
    for (std::size_t i = 0; i < N; ++i) {
      if (!desc.aliases[i].empty() && desc.aliases[i] == key) return i;
    }
    return N;
  }

  // --- text

  template <std::size_t I>
  static bool read_field_text(TextReader& in, T& out) {
    const auto& f = std::get<I>(desc.fields);
    using M = typename std::remove_cvref_t<decltype(f)>::Member;
    return Codec<M>::read(in, out.*(f.member));
  }
  template <std::size_t... I>
  static constexpr auto text_readers(std::index_sequence<I...>) {
    return std::array<bool (*)(TextReader&, T&), N>{&read_field_text<I>...};
  }
  static constexpr auto kTextReaders = text_readers(std::make_index_sequence<N>());

  // Members not given: required ones fail in declared order, defaulted ones take their value.
  template <class Fail>
  static bool finish_object(const Seen& seen, T& out, Fail&& fail) {
    return finish_from<0>(seen, out, fail);
  }
  template <std::size_t I, class Fail>
  static bool finish_from(const Seen& seen, T& out, Fail& fail) {
    if constexpr (I == N) {
      return true;
    } else {
      const auto& f = std::get<I>(desc.fields);
      if (!seen[I]) {
        if (f.presence == Presence::Required) return fail("missing field `" + std::string(f.name) + "`");
        if (f.presence == Presence::Default) {
          if constexpr (std::remove_cvref_t<decltype(f)>::has_default_value) out.*(f.member) = f.default_of();
        } else {
          out.*(f.member) = {};
        }
      }
      return finish_from<I + 1>(seen, out, fail);
    }
  }
  // Array form ended before member `from`: defaulted members take their value, the
  // first other one fails.
  template <std::size_t I = 0, class Fail>
  static bool finish_array(std::size_t from, T& out, Fail& fail) {
    if constexpr (I == N) {
      return true;
    } else {
      if (I >= from) {
        const auto& f = std::get<I>(desc.fields);
        if (f.presence != Presence::Default) {
          return fail("invalid length " + std::to_string(I) + ", expected " + expected_elements());
        }
        if constexpr (std::remove_cvref_t<decltype(f)>::has_default_value) out.*(f.member) = f.default_of();
      }
      return finish_array<I + 1>(from, out, fail);
    }
  }

  static bool read(TextReader& in, T& out) {
    const int c = in.peek();
    if (c == '{') return read_object(in, out);
    if (c == '[') return read_array(in, out);
    return in.fail_invalid_type(expected());
  }

  static bool read_object(TextReader& in, T& out) {
    if (!in.enter()) return false;
    in.bump();
    Seen seen;
    std::size_t hint = 0;
    std::string_view key;
    bool has;
    if (!in.first_key(has, key)) return false;
    while (has) {
      const std::size_t i = index_of(key, hint);
      if (i == N) {
        if (desc.refuse_unknown) return in.fail_data(unknown_field(key, desc.names.data(), N));
        if (!in.colon() || !in.skip_value()) return false;
      } else {
        if (seen[i]) return in.fail_data("duplicate field `" + std::string(desc.names[i]) + "`");
        seen[i] = true;
        if (!in.colon()) return false;
        if (!kTextReaders[i](in, out)) return in.push_key(desc.names[i]);
        hint = i + 1;
      }
      if (!in.next_key(has, key)) return false;
    }
    in.leave();
    auto fail = [&in](std::string m) { return in.fail_data(std::move(m)); };
    return finish_object(seen, out, fail);
  }

  static bool read_array(TextReader& in, T& out) {
    if (!in.enter()) return false;
    in.bump();
    auto fail = [&in](std::string m) { return in.fail_data(std::move(m)); };
    for (std::size_t i = 0; i < N; ++i) {
      bool has;
      if (!in.next_element(i == 0, has)) return false;
      if (!has) {
        in.leave();
        return finish_array(i, out, fail);
      }
      if (!kTextReaders[i](in, out)) return in.push_index(i);
    }
    return in.end_fixed_array();
  }

  // --- value tree and buffered content

  template <class Node, std::size_t I = 0>
  static bool read_field_tree(std::size_t i, TreeReader& in, const Node& n, T& out) {
    if constexpr (I == N) {
      return false;
    } else {
      if (i != I) return read_field_tree<Node, I + 1>(i, in, n, out);
      const auto& f = std::get<I>(desc.fields);
      using M = typename std::remove_cvref_t<decltype(f)>::Member;
      return Codec<M>::read(in, n, out.*(f.member));
    }
  }

  template <class Node>
  static bool read(TreeReader& in, const Node& n, T& out) {
    auto fail = [&in](std::string m) { return in.fail(std::move(m)); };
    if (kind_of(n) == Kind::Object) {
      Seen seen;
      for (const auto& [key, value] : members_of(n)) {
        const std::size_t i = index_of(key, 0);
        if (i == N) {
          if (desc.refuse_unknown) return in.fail(unknown_field(key, desc.names.data(), N));
          continue;
        }
        if (seen[i]) return in.fail("duplicate field `" + std::string(desc.names[i]) + "`");
        seen[i] = true;
        if (!read_field_tree(i, in, value, out)) return false;
      }
      return finish_object(seen, out, fail);
    }
    if (kind_of(n) == Kind::Array) {
      const auto& items = items_of(n);
      const std::size_t count = items.size() < N ? items.size() : N;
      for (std::size_t i = 0; i < count; ++i) {
        if (!read_field_tree(i, in, items[i], out)) return false;
      }
      if (items.size() < N) return finish_array(items.size(), out, fail);
      if (items.size() > N) {
        return in.fail("invalid length " + std::to_string(items.size()) + ", expected " +
                       (in.content() ? elements_in_sequence(N) : std::string("fewer elements in array")));
      }
      return true;
    }
    return fail_invalid_type(in, n, expected());
  }

  // --- writing

  template <std::size_t I = 0>
  static void write_members(Writer& w, const T& v) {
    if constexpr (I < N) {
      const auto& f = std::get<I>(desc.fields);
      using M = typename std::remove_cvref_t<decltype(f)>::Member;
      if (!f.omitted(v)) {
        w.key(f.name);
        Codec<M>::write(w, v.*(f.member));
      }
      write_members<I + 1>(w, v);
    }
  }
  static void write(Writer& w, const T& v) {
    w.begin_object();
    write_members(w, v);
    w.end_object();
  }

  template <std::size_t I = 0>
  static void add_members(Object& o, const T& v) {
    if constexpr (I < N) {
      const auto& f = std::get<I>(desc.fields);
      using M = typename std::remove_cvref_t<decltype(f)>::Member;
      if (!f.omitted(v)) o.insert_or_assign(std::string(f.name), Codec<M>::to_value(v.*(f.member)));
      add_members<I + 1>(o, v);
    }
  }
  static Value to_value(const T& v) {
    Object o;
    add_members(o, v);
    return Value(std::move(o));
  }
};

}  // namespace qv::json

#define QV_JSON_RECORD_NAMED(Type, Name, ...)                      \
  [[maybe_unused]] constexpr auto json_record(Type*) {             \
    using Self [[maybe_unused]] = Type;                            \
    using namespace ::qv::json::decl;                              \
    return ::qv::json::record<Type>(Name __VA_OPT__(, ) __VA_ARGS__); \
  }
#define QV_JSON_RECORD(Type, ...) QV_JSON_RECORD_NAMED(Type, #Type __VA_OPT__(, ) __VA_ARGS__)
#define QV_JSON_STRICT_RECORD(Type, ...) \
  QV_JSON_RECORD_NAMED(Type, #Type, ::qv::json::RefuseUnknownTag{} __VA_OPT__(, ) __VA_ARGS__)
