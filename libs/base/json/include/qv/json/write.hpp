#pragma once
// JSON text writers: a low-level Writer for records and helpers for whole values.
// A Writer appends to a caller's string; use it from one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/value.hpp"

namespace qv::json {

enum class Layout : std::uint8_t {
  Compact,  // no blanks or line breaks
  Pretty,   // one member per line, two-space indent, ": " after keys
};

// How exponents of very large or small floats are written.
enum class ExponentStyle : std::uint8_t {
  Bare,    // 1e16, 1e-7
  Signed,  // 1e+300, 2.5e-7
};

struct WriteOptions {
  Layout layout = Layout::Compact;
  ExponentStyle exponent = ExponentStyle::Bare;
};

class Writer {
 public:
  explicit Writer(std::string& out, WriteOptions options = {}) : out_(out), options_(options) {}

  // Containers. Before each array element call element(); each member starts with key().
  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void key(std::string_view k);
  void element() { separator(); }

  void null() { out_.append("null", 4); }
  void boolean(bool b) { b ? out_.append("true", 4) : out_.append("false", 5); }
  void u64(std::uint64_t v);
  void i64(std::int64_t v);
  // Shortest round-trip digits, ".0" on whole values, null when not finite.
  void f64(double v);
  // As f64 with the shortest digits of the float itself (29.97f stays 29.97).
  void f32(float v);
  void string(std::string_view s);
  // A whole value; object members come out in key byte order.
  void value(const Value& v);

  [[nodiscard]] const WriteOptions& options() const { return options_; }
  [[nodiscard]] std::string& out() { return out_; }

 private:
  void open(char c);
  void close(char c);
  void separator();
  void newline_indent(std::size_t depth);

  std::string& out_;
  WriteOptions options_;
  // One entry per open container: whether it is still empty.
  std::vector<bool> empty_;
};

[[nodiscard]] std::string write_compact(const Value& v);
[[nodiscard]] std::string write_pretty(const Value& v);
[[nodiscard]] std::string write(const Value& v, WriteOptions options);

// Float text as the writers lay it out, into buf (at least 32 bytes); returns the length.
// Not finite gives "null".
std::size_t format_f64(double v, char* buf, ExponentStyle style = ExponentStyle::Bare);
std::size_t format_f32(float v, char* buf, ExponentStyle style = ExponentStyle::Bare);
// A float in plain positional notation with ".0" on whole values (1e21 as
// "1000000000000000000000.0"), as reader errors quote it.
[[nodiscard]] std::string format_f64_positional(double v);

// Appends s as a JSON string with its quotes.
void append_escaped(std::string& out, std::string_view s);

}  // namespace qv::json
