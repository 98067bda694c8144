#pragma once
// The memory of a test double: every call in order with its arguments, and the answers a
// test scripted for each operation. Thread-safe; calls may come from any thread.
//
//   log.push("timeout_user", Result<void, ConnectorError>{});   // next answer, queued
//   log.set_default("is_live", Result<std::optional<std::uint64_t>, ConnectorError>{42});
//   EXPECT_EQ(log.calls()[0].text(), "timeout_user(u1, 600, spam)");
#include <any>
#include <chrono>
#include <concepts>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "qv/json/codec.hpp"
#include "qv/json/write.hpp"

namespace qv::testkit {

// One recorded call. `args` holds each argument as text, none for an absent optional;
// `values` holds a std::tuple of the arguments themselves.
struct Call {
  std::string op;
  std::vector<std::optional<std::string>> args;
  std::any values;

  // "op(a, b, none)"
  [[nodiscard]] std::string text() const;

  template <class... A>
  [[nodiscard]] const std::tuple<A...>& values_as() const {
    const auto* tuple = std::any_cast<std::tuple<A...>>(&values);
    if (tuple == nullptr) throw std::logic_error("call " + op + " was recorded with other argument types");
    return *tuple;
  }

  friend bool operator==(const Call& a, const Call& b) { return a.op == b.op && a.args == b.args; }
};

// The text of one argument. Records with a JSON form are written as compact JSON; bulky
// and opaque arguments are summarised.
template <class T>
std::optional<std::string> describe_arg(const T& v);

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsFunction : std::false_type {};
template <class T>
struct IsFunction<std::function<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace detail

template <class T>
std::optional<std::string> describe_arg(const T& v) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    return std::string(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    std::ostringstream out;
    if constexpr (sizeof(T) == 1) {
      out << static_cast<int>(v);
    } else {
      out << v;
    }
    return out.str();
  } else if constexpr (detail::IsOptional<T>::value) {
    if (!v) return std::nullopt;
    return describe_arg(*v);
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    return v ? "handle" : "null";
  } else if constexpr (detail::IsFunction<T>::value) {
    return v ? "callback" : "null";
  } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
    return std::to_string(v.size()) + " bytes";
  } else if constexpr (std::is_same_v<T, std::vector<float>>) {
    return std::to_string(v.size()) + " samples";
  } else if constexpr (detail::IsVector<T>::value) {
    using E = typename T::value_type;
    if constexpr (json::Encodable<E> && !detail::IsVector<E>::value) {
      return json::write_compact(json::Codec<T>::to_value(v));
    } else {
      return std::to_string(v.size()) + " items";
    }
  } else if constexpr (json::Encodable<T>) {
    if constexpr (std::is_enum_v<T>) {
      // Enums read better bare: twitch, not "twitch".
      auto text = json::write_compact(json::Codec<T>::to_value(v));
      if (text.size() >= 2 && text.front() == '"') return text.substr(1, text.size() - 2);
      return text;
    } else {
      return json::write_compact(json::Codec<T>::to_value(v));
    }
  } else {
    return "{...}";
  }
}

class CallLog {
 public:
  template <class... A>
  void record(std::string op, const A&... args) {
    Call call{std::move(op), {describe_arg(args)...}, std::tuple<std::decay_t<A>...>(args...)};
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
    }
    changed_.notify_all();
  }

  [[nodiscard]] std::vector<Call> calls() const;
  [[nodiscard]] std::vector<Call> calls_of(std::string_view op) const;
  [[nodiscard]] std::vector<std::string> texts() const;
  [[nodiscard]] std::size_t count() const;
  // Waits until at least n calls were made, at most `timeout`; answers whether they were.
  [[nodiscard]] bool wait_for_count(std::size_t n, std::chrono::milliseconds timeout) const;
  void clear_calls();

  // Queues the next answer of `op`; queued answers go first, in order.
  template <class R>
  void push(std::string op, R answer) {
    std::lock_guard lock(mutex_);
    queued_[std::move(op)].emplace_back(std::move(answer));
  }
  // The answer of `op` once its queue is empty.
  template <class R>
  void set_default(std::string op, R answer) {
    std::lock_guard lock(mutex_);
    defaults_.insert_or_assign(std::move(op), std::any(std::move(answer)));
  }
  // The scripted answer of `op`, or none when nothing is scripted. A test that scripted
  // another type for `op` gets a logic_error.
  template <class R>
  [[nodiscard]] std::optional<R> next(std::string_view op) {
    std::lock_guard lock(mutex_);
    if (auto q = queued_.find(op); q != queued_.end() && !q->second.empty()) {
      std::any answer = std::move(q->second.front());
      q->second.pop_front();
      return cast<R>(op, std::move(answer));
    }
    if (auto d = defaults_.find(op); d != defaults_.end()) return cast<R>(op, d->second);
    return std::nullopt;
  }

 private:
  template <class R>
  static R cast(std::string_view op, std::any answer) {
    auto* value = std::any_cast<R>(&answer);
    if (value == nullptr) throw std::logic_error("the answer scripted for " + std::string(op) + " has another type");
    return std::move(*value);
  }

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Call> calls_;                                        // guarded by mutex_
  std::map<std::string, std::deque<std::any>, std::less<>> queued_;  // guarded by mutex_
  std::map<std::string, std::any, std::less<>> defaults_;           // guarded by mutex_
};

// What a recording fake offers its tests: the calls made on it, in order.
class CallRecorder {
 public:
  [[nodiscard]] std::vector<Call> calls() const { return log_.calls(); }
  [[nodiscard]] std::vector<Call> calls_of(std::string_view op) const { return log_.calls_of(op); }
  [[nodiscard]] std::vector<std::string> texts() const { return log_.texts(); }
  [[nodiscard]] bool wait_for_calls(std::size_t n, std::chrono::milliseconds timeout) const {
    return log_.wait_for_count(n, timeout);
  }
  void clear_calls() { log_.clear_calls(); }

 protected:
  CallLog log_;
};

}  // namespace qv::testkit
