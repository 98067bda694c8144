#pragma once
#include <array>
// Codec<T>: how one C++ type is read from JSON text, a value tree or buffered content,
// written as text and turned into a Value. Records, enums and tagged unions get theirs
// from their declarations (record.hpp, enum.hpp, tagged.hpp); this header has the
// common member kinds. Stateless; the readers and writers passed in are per call.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "qv/json/content.hpp"
#include "qv/json/error.hpp"
#include "qv/json/text_reader.hpp"
#include "qv/json/value.hpp"
#include "qv/json/write.hpp"

namespace qv::json {

// Reading from a value tree or buffered content: no positions, no path; the two differ
// in a few rules (repeated keys, `{}` for a name, numeric tags, long arrays).
class TreeReader {
 public:
  explicit TreeReader(bool content) : content_(content) {}
  [[nodiscard]] bool content() const { return content_; }
  bool fail(std::string message) {
    if (!failed_) {
      failed_ = true;
      error_.category = Category::Data;
      error_.message = std::move(message);
    }
    return false;
  }
  [[nodiscard]] Error& error() { return error_; }

 private:
  bool content_;
  bool failed_ = false;
  Error error_;
};

template <class T>
struct Codec;

// Position of the name that equals s exactly, or names.size() when none does.
template <std::size_t N>
constexpr std::size_t name_index(const std::array<std::string_view, N>& names, std::string_view s) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == s) return i;
  }
  return N;
}

template <class T>
concept Encodable = requires { Codec<T>::expected(); };

// Uniform access to Value and Content nodes.
inline Kind kind_of(const Value& v) { return v.kind(); }
inline Kind kind_of(const Content& c) { return c.kind; }
inline bool bool_of(const Value& v) { return *v.as_bool(); }
inline bool bool_of(const Content& c) { return c.b; }
inline std::uint64_t u64_of(const Value& v) { return *v.as_u64(); }
inline std::uint64_t u64_of(const Content& c) { return c.u; }
inline std::int64_t i64_of(const Value& v) { return *v.as_i64(); }
inline std::int64_t i64_of(const Content& c) { return c.i; }
inline double f64_of(const Value& v) { return *v.as_f64(); }
inline double f64_of(const Content& c) { return c.f; }
inline const std::string& string_of(const Value& v) { return *v.as_string(); }
inline const std::string& string_of(const Content& c) { return c.s; }
inline const Array& items_of(const Value& v) { return *v.as_array(); }
inline const std::vector<Content>& items_of(const Content& c) { return c.items; }
inline const Object& members_of(const Value& v) { return *v.as_object(); }
inline const std::vector<std::pair<std::string, Content>>& members_of(const Content& c) { return c.members; }
Value content_to_value(const Content& c);
inline Value to_plain_value(const Value& v) { return v; }
inline Value to_plain_value(const Content& c) { return content_to_value(c); }

inline Number number_of(const Value& v) {
  Number n;
  n.kind = v.kind();
  if (n.kind == Kind::U64) n.u = u64_of(v);
  if (n.kind == Kind::I64) n.i = i64_of(v);
  if (n.kind == Kind::F64) n.f = f64_of(v);
  return n;
}
inline Number number_of(const Content& c) { return Number{c.kind, c.u, c.i, c.f}; }

// The found-text of a node: "null", "boolean `true`", "integer `5`", "map", ...
std::string found_of(const Value& v);
std::string found_of(const Content& c);

template <class Node>
bool fail_invalid_type(TreeReader& in, const Node& n, std::string_view expected) {
  return in.fail("invalid type: " + (kind_of(n) == Kind::Null ? std::string("null") : found_of(n)) +
                 ", expected " + std::string(expected));
}

// "`a`", "`a` or `b`", "one of `a`, `b`, `c`".
std::string name_list(const std::string_view* names, std::size_t count);
std::string unknown_variant(std::string_view name, const std::string_view* names, std::size_t count);

// --- booleans

template <>
struct Codec<bool> {
  static std::string expected() { return "a boolean"; }
  static bool read(TextReader& in, bool& out) {
    const int c = in.peek();
    if (c == 't') return out = true, in.literal("true");
    if (c == 'f') return out = false, in.literal("false");
    return in.fail_invalid_type(expected());
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, bool& out) {
    if (kind_of(n) != Kind::Bool) return fail_invalid_type(in, n, expected());
    out = bool_of(n);
    return true;
  }
  static void write(Writer& w, bool v) { w.boolean(v); }
  static Value to_value(bool v) { return Value(v); }
};

// --- integers: no fraction or exponent, within the width

template <class I>
constexpr std::string_view integer_name() {
  constexpr bool s = std::is_signed_v<I>;
  switch (sizeof(I)) {
    case 1: return s ? "i8" : "u8";
    case 2: return s ? "i16" : "u16";
    case 4: return s ? "i32" : "u32";
    default: return s ? "i64" : "u64";
  }
}

// Fits n into I, or gives the error text.
template <class I>
bool fit_integer(const Number& n, I& out, std::string& error) {
  if (n.kind == Kind::U64) {
    if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
      out = static_cast<I>(n.u);
      return true;
    }
  } else if (n.kind == Kind::I64) {
    if constexpr (std::is_signed_v<I>) {
      if (n.i >= static_cast<std::int64_t>(std::numeric_limits<I>::min())) {
        out = static_cast<I>(n.i);
        return true;
      }
    }
  } else {
    error = "invalid type: " + found_number(n) + ", expected " + std::string(integer_name<I>());
    return false;
  }
  error = "invalid value: " + found_number(n) + ", expected " + std::string(integer_name<I>());
  return false;
}

template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
struct Codec<I> {
  static std::string expected() { return std::string(integer_name<I>()); }
  static bool read(TextReader& in, I& out) {
    const int c = in.peek();
    if (c != '-' && (c < '0' || c > '9')) return in.fail_invalid_type(expected());
    Number n;
    if (!in.number(n)) return false;
    if (n.kind == Kind::U64 && n.u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
      out = static_cast<I>(n.u);
      return true;
    }
    std::string error;
    return fit_integer(n, out, error) || in.fail_data(std::move(error));
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, I& out) {
    const Kind k = kind_of(n);
    if (k != Kind::U64 && k != Kind::I64 && k != Kind::F64) return fail_invalid_type(in, n, expected());
    std::string error;
    return fit_integer(number_of(n), out, error) || in.fail(std::move(error));
  }
  static void write(Writer& w, I v) {
    if constexpr (std::is_signed_v<I>) {
      w.i64(v);
    } else {
      w.u64(v);
    }
  }
  static Value to_value(I v) { return Value(v); }
};

// --- floats: any number; f32 rounds to the nearest float

template <class F>
  requires std::is_floating_point_v<F>
struct Codec<F> {
  static std::string expected() { return sizeof(F) == 4 ? "f32" : "f64"; }
  static F from(const Number& n) {
    if (n.kind == Kind::U64) return static_cast<F>(n.u);
    if (n.kind == Kind::I64) return static_cast<F>(n.i);
    if constexpr (sizeof(F) == 4) {
      // Out of float range the cast is undefined: round to the largest float or infinity
      // as IEEE rounding would (half an ulp above the largest float still rounds down).
      constexpr double kMax = std::numeric_limits<float>::max();
      constexpr double kHalfUlp = 0x1p103;
      if (n.f > kMax) return n.f < kMax + kHalfUlp ? std::numeric_limits<float>::max() : HUGE_VALF;
      if (n.f < -kMax) return n.f > -kMax - kHalfUlp ? -std::numeric_limits<float>::max() : -HUGE_VALF;
    }
    return static_cast<F>(n.f);
  }
  static bool read(TextReader& in, F& out) {
    const int c = in.peek();
    if (c != '-' && (c < '0' || c > '9')) return in.fail_invalid_type(expected());
    Number n;
    if (!in.number(n)) return false;
    out = from(n);
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, F& out) {
    const Kind k = kind_of(n);
    if (k != Kind::U64 && k != Kind::I64 && k != Kind::F64) return fail_invalid_type(in, n, expected());
    out = from(number_of(n));
    return true;
  }
  static void write(Writer& w, F v) {
    if constexpr (sizeof(F) == 4) {
      w.f32(v);
    } else {
      w.f64(static_cast<double>(v));
    }
  }
  static Value to_value(F v) { return Value(static_cast<double>(v)); }
};

// --- strings

template <>
struct Codec<std::string> {
  static std::string expected() { return "a string"; }
  static bool read(TextReader& in, std::string& out) {
    if (in.peek() != '"') return in.fail_invalid_type(expected());
    std::string_view s;
    if (!in.string(s)) return false;
    out.assign(s);
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, std::string& out) {
    if (kind_of(n) != Kind::String) return fail_invalid_type(in, n, expected());
    out = string_of(n);
    return true;
  }
  static void write(Writer& w, const std::string& v) { w.string(v); }
  static Value to_value(const std::string& v) { return Value(v); }
};

// --- free JSON values, held as they are (members sorted, the last repeat kept)

template <>
struct Codec<Value> {
  static std::string expected() { return "any valid JSON value"; }
  static bool read(TextReader& in, Value& out) { return in.value(out); }
  template <class Node>
  static bool read(TreeReader&, const Node& n, Value& out) {
    out = to_plain_value(n);
    return true;
  }
  static void write(Writer& w, const Value& v) { w.value(v); }
  static Value to_value(const Value& v) { return v; }
};

// --- optional: null or absent reads as none

template <class T>
struct Codec<std::optional<T>> {
  static std::string expected() { return "option"; }
  static bool read(TextReader& in, std::optional<T>& out) {
    if (in.peek() == 'n') {
      out.reset();
      return in.literal("null");
    }
    return Codec<T>::read(in, out.emplace());
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, std::optional<T>& out) {
    if (kind_of(n) == Kind::Null) {
      out.reset();
      return true;
    }
    return Codec<T>::read(in, n, out.emplace());
  }
  static void write(Writer& w, const std::optional<T>& v) {
    if (!v) return w.null();
    Codec<T>::write(w, *v);
  }
  static Value to_value(const std::optional<T>& v) { return v ? Codec<T>::to_value(*v) : Value(); }
};

// --- lists: fail as a whole at their first bad element

template <class T>
struct Codec<std::vector<T>> {
  static std::string expected() { return "a sequence"; }
  static bool read(TextReader& in, std::vector<T>& out) {
    if (in.peek() != '[') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    out.clear();
    for (bool first = true;; first = false) {
      bool has;
      if (!in.next_element(first, has)) return false;
      if (!has) break;
      if (!Codec<T>::read(in, out.emplace_back())) return in.push_index(out.size() - 1);
    }
    in.leave();
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, std::vector<T>& out) {
    if (kind_of(n) != Kind::Array) return fail_invalid_type(in, n, expected());
    out.clear();
    out.reserve(items_of(n).size());
    for (const auto& e : items_of(n)) {
      if (!Codec<T>::read(in, e, out.emplace_back())) return false;
    }
    return true;
  }
  static void write(Writer& w, const std::vector<T>& v) {
    w.begin_array();
    for (const T& e : v) {
      w.element();
      Codec<T>::write(w, e);
    }
    w.end_array();
  }
  static Value to_value(const std::vector<T>& v) {
    Array a;
    a.reserve(v.size());
    for (const T& e : v) a.push_back(Codec<T>::to_value(e));
    return Value(std::move(a));
  }
};

// --- maps keyed by text or by a closed set of names; a repeated key keeps the later value.
// Written in the map's order: key bytes for text, declaration order for names.

template <class K>
struct MapKey;

template <>
struct MapKey<std::string> {
  static bool from_text(TextReader&, std::string_view s, std::string& out) {
    out.assign(s);
    return true;
  }
  static bool from_tree(TreeReader&, const std::string& s, std::string& out) {
    out = s;
    return true;
  }
  static std::string_view name(const std::string& k) { return k; }
};

template <class K>
concept MapKeyType = requires { MapKey<K>::name(std::declval<const K&>()); };

template <class Map, class K, class T>
struct MapCodec {
  static std::string expected() { return "a map"; }
  static bool read(TextReader& in, Map& out) {
    if (in.peek() != '{') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    out.clear();
    std::string_view k;
    bool has;
    if (!in.first_key(has, k)) return false;
    while (has) {
      K key{};
      if (!MapKey<K>::from_text(in, k, key)) return false;
      if (!in.colon()) return false;
      T value{};
      if (!Codec<T>::read(in, value)) return in.push_key(MapKey<K>::name(key));
      out.insert_or_assign(std::move(key), std::move(value));
      if (!in.next_key(has, k)) return false;
    }
    in.leave();
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, Map& out) {
    if (kind_of(n) != Kind::Object) return fail_invalid_type(in, n, expected());
    out.clear();
    for (const auto& [k, e] : members_of(n)) {
      K key{};
      if (!MapKey<K>::from_tree(in, k, key)) return false;
      T value{};
      if (!Codec<T>::read(in, e, value)) return false;
      out.insert_or_assign(std::move(key), std::move(value));
    }
    return true;
  }
  static void write(Writer& w, const Map& v) {
    w.begin_object();
    for (const auto& [k, e] : v) {
      w.key(MapKey<K>::name(k));
      Codec<T>::write(w, e);
    }
    w.end_object();
  }
  static Value to_value(const Map& v) {
    Object o;
    for (const auto& [k, e] : v) o.insert_or_assign(std::string(MapKey<K>::name(k)), Codec<T>::to_value(e));
    return Value(std::move(o));
  }
};

template <MapKeyType K, class T>
struct Codec<std::map<K, T>> : MapCodec<std::map<K, T>, K, T> {};
// Any JSON object, members held as free values: "invalid type: ..., expected a map" otherwise.
template <>
struct Codec<Object> : MapCodec<Object, std::string, Value> {};
// Written in the table's own iteration order, which is not fixed.
template <MapKeyType K, class T>
struct Codec<std::unordered_map<K, T>> : MapCodec<std::unordered_map<K, T>, K, T> {};

}  // namespace qv::json
