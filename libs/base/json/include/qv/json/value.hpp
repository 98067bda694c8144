#pragma once
// A JSON value tree. Numbers keep the kind they were written in; objects keep their
// members sorted by key bytes, so text written from a Value lists keys in that order.
// Plain data: use from any thread, one writer at a time.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qv::json {

class Value;
using Array = std::vector<Value>;
// std::string compares as unsigned bytes, which is the order objects are written in.
using Object = std::map<std::string, Value, std::less<>>;

enum class Kind : std::uint8_t { Null, Bool, U64, I64, F64, String, Array, Object };

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  // Integers keep their value: non-negative ones are u64, negative ones i64.
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
  Value(I i) : v_(integer(i)) {}
  Value(double d) : v_(d) {}
  // A float is widened to double first (0.1f becomes 0.10000000149011612).
  Value(float f) : v_(static_cast<double>(f)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Object o) : v_(std::move(o)) {}

  [[nodiscard]] Kind kind() const { return static_cast<Kind>(v_.index()); }
  [[nodiscard]] bool is_null() const { return kind() == Kind::Null; }
  [[nodiscard]] bool is_number() const {
    return kind() == Kind::U64 || kind() == Kind::I64 || kind() == Kind::F64;
  }

  // Typed access: a pointer to the held alternative, or null when it holds another kind.
  [[nodiscard]] const bool* as_bool() const { return std::get_if<bool>(&v_); }
  [[nodiscard]] const std::uint64_t* as_u64() const { return std::get_if<std::uint64_t>(&v_); }
  [[nodiscard]] const std::int64_t* as_i64() const { return std::get_if<std::int64_t>(&v_); }
  [[nodiscard]] const double* as_f64() const { return std::get_if<double>(&v_); }
  [[nodiscard]] const std::string* as_string() const { return std::get_if<std::string>(&v_); }
  [[nodiscard]] const Array* as_array() const { return std::get_if<Array>(&v_); }
  [[nodiscard]] const Object* as_object() const { return std::get_if<Object>(&v_); }
  [[nodiscard]] std::string* as_string() { return std::get_if<std::string>(&v_); }
  [[nodiscard]] Array* as_array() { return std::get_if<Array>(&v_); }
  [[nodiscard]] Object* as_object() { return std::get_if<Object>(&v_); }

  // Replaces the held value in place with a T (one of the held kinds) built from args.
  template <class T, class... A>
  T& emplace(A&&... args) {
    return v_.template emplace<T>(std::forward<A>(args)...);
  }

  // Any number as a double (integers converted); 0 for other kinds.
  [[nodiscard]] double number_or_zero() const;

  // Object member lookup; null when absent or when this is not an object.
  [[nodiscard]] const Value* find(std::string_view key) const;
  // Sets a member, turning a null value into an empty object first.
  Value& set(std::string key, Value v);
  // Appends to an array, turning a null value into an empty array first.
  Value& push(Value v);

  friend bool operator==(const Value&, const Value&) = default;

 private:
  using Storage = std::variant<std::nullptr_t, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object>;
  template <class I>
  static Storage integer(I i) {
    if constexpr (std::is_signed_v<I>) {
      if (i < 0) return Storage(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(i));
    }
    return Storage(std::in_place_type<std::uint64_t>, static_cast<std::uint64_t>(i));
  }

  Storage v_;
};

}  // namespace qv::json
