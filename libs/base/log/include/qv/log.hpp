#pragma once
// Structured logging. Any thread may log; formatting happens on the calling thread and
// the line goes to the outputs' queues, so a call never waits on the disk or terminal.
//
//   qv::log::info("quorvel_engine::golive", "stream started", {{"platform", name}, {"bitrate", 6000}});
//
// Targets are module paths ("quorvel_engine::golive"); messages are fixed lower-case
// texts; anything that varies goes into fields.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace qv::log {

enum class Level : std::uint8_t { trace, debug, info, warn, error };

// A field's value: text, integer, float or bool. Texts are borrowed for the duration
// of the call only.
class Value {
 public:
  using Variant = std::variant<std::string_view, std::int64_t, std::uint64_t, double, bool>;

  template <class T>
    requires std::convertible_to<const T&, std::string_view>
  Value(const T& text) : v_(std::string_view(text)) {}
  template <std::signed_integral T>
    requires(!std::same_as<T, char>)
  Value(T n) : v_(static_cast<std::int64_t>(n)) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
  Value(T n) : v_(static_cast<std::uint64_t>(n)) {}
  template <std::floating_point T>
  Value(T x) : v_(static_cast<double>(x)) {}
  template <class T>
    requires std::same_as<T, bool>
  Value(T b) : v_(b) {}

  [[nodiscard]] const Variant& get() const { return v_; }

 private:
  Variant v_;
};

struct Field {
  std::string_view name;
  Value value;
};

using Fields = std::initializer_list<Field>;

// Whether a record at `level` for `target` would be written anywhere. Use it to skip
// costly field preparation; the logging calls check it themselves.
[[nodiscard]] bool enabled(Level level, std::string_view target);

void write(Level level, std::string_view target, std::string_view message, Fields fields = {});

inline void trace(std::string_view target, std::string_view message, Fields fields = {}) {
  write(Level::trace, target, message, fields);
}
inline void debug(std::string_view target, std::string_view message, Fields fields = {}) {
  write(Level::debug, target, message, fields);
}
inline void info(std::string_view target, std::string_view message, Fields fields = {}) {
  write(Level::info, target, message, fields);
}
inline void warn(std::string_view target, std::string_view message, Fields fields = {}) {
  write(Level::warn, target, message, fields);
}
inline void error(std::string_view target, std::string_view message, Fields fields = {}) {
  write(Level::error, target, message, fields);
}

// "TRACE", "DEBUG", "INFO", "WARN", "ERROR".
[[nodiscard]] std::string_view level_name(Level level);

}  // namespace qv::log
