#pragma once
// Box<T>: an optional value held on the heap, for records that contain themselves
// (a stream information's per-platform overrides are whole stream informations).
// Copies are deep. In JSON it behaves as std::optional<T>: null or absent is none.
// Plain value; any thread, one writer at a time.
#include <memory>
#include <string>
#include <utility>

#include "qv/json/record.hpp"

namespace qv::settings {

template <class T>
class Box {
 public:
  Box() = default;
  Box(T v) : p_(std::make_unique<T>(std::move(v))) {}  // NOLINT(google-explicit-constructor)
  Box(const Box& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  Box& operator=(Box&&) noexcept = default;
  ~Box() = default;

  [[nodiscard]] bool has_value() const { return p_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  [[nodiscard]] const T& operator*() const { return *p_; }
  [[nodiscard]] T& operator*() { return *p_; }
  [[nodiscard]] const T* operator->() const { return p_.get(); }
  [[nodiscard]] T* operator->() { return p_.get(); }
  [[nodiscard]] const T* get() const { return p_.get(); }

  T& emplace() {
    p_ = std::make_unique<T>();
    return *p_;
  }
  void reset() { p_.reset(); }

  friend bool operator==(const Box& a, const Box& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return *a.p_ == *b.p_;
  }

 private:
  std::unique_ptr<T> p_;
};

}  // namespace qv::settings

namespace qv::json {

// Boxed members take the optional rules: none when absent or null, omit_if_none.
template <class T>
struct IsOptional<qv::settings::Box<T>> : std::true_type {};

template <class T>
struct Codec<qv::settings::Box<T>> {
  static std::string expected() { return "option"; }
  static bool read(TextReader& in, qv::settings::Box<T>& out) {
    if (in.peek() == 'n') {
      out.reset();
      return in.literal("null");
    }
    return Codec<T>::read(in, out.emplace());
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, qv::settings::Box<T>& out) {
    if (kind_of(n) == Kind::Null) {
      out.reset();
      return true;
    }
    return Codec<T>::read(in, n, out.emplace());
  }
  static void write(Writer& w, const qv::settings::Box<T>& v) {
    if (!v) return w.null();
    Codec<T>::write(w, *v);
  }
  static Value to_value(const qv::settings::Box<T>& v) { return v ? Codec<T>::to_value(*v) : Value(); }
};

}  // namespace qv::json
