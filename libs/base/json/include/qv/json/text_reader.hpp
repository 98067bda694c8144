#pragma once
// The strict pull parser over JSON text that every text reader uses. It tracks the
// byte offset (line and column are worked out only for an error), the nesting allowance
// and the first error met. Use from one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/json/content.hpp"
#include "qv/json/error.hpp"
#include "qv/json/value.hpp"

namespace qv::json {

struct Number {
  Kind kind = Kind::U64;  // U64, I64 or F64
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0;
};

class TextReader {
 public:
  // At most depth_limit - 1 arrays and objects may be open at once.
  explicit TextReader(std::string_view text, int depth_limit = 128)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), remaining_(depth_limit) {}

  // The next byte after whitespace, not consumed; -1 at the end of the text.
  int peek() {
    while (p_ < end_ && is_ws(*p_)) ++p_;
    return p_ < end_ ? static_cast<unsigned char>(*p_) : -1;
  }
  void bump() { ++p_; }

  // Nesting: enter() before consuming '[' or '{' (fails on the 128th level), leave() after.
  [[nodiscard]] bool enter();
  void leave() { ++remaining_; }

  // Objects. After '{' is consumed: first_key, then colon() and the value, then next_key.
  // has is false at the closing '}', which is then consumed.
  [[nodiscard]] bool first_key(bool& has, std::string_view& key);
  [[nodiscard]] bool next_key(bool& has, std::string_view& key);
  [[nodiscard]] bool colon();
  // Arrays. After '[' is consumed: call before each element; has is false at ']'.
  [[nodiscard]] bool next_element(bool first, bool& has);
  // After the last element of a fixed-length array: the closing ']' (consumed, and the
  // level left), else "trailing comma" / "trailing characters" / EOF.
  [[nodiscard]] bool end_fixed_array();

  // Scalars; the caller has peeked the first byte. A string view lives until the next
  // string is read.
  [[nodiscard]] bool string(std::string_view& out);
  [[nodiscard]] bool number(Number& out);
  // Reads null, true or false whose first byte was peeked.
  [[nodiscard]] bool literal(std::string_view word);

  // Whole values. A skipped value must be well-formed but does not use the nesting allowance.
  [[nodiscard]] bool skip_value();
  [[nodiscard]] bool value(Value& out);
  [[nodiscard]] bool content(Content& out);
  // Only whitespace may follow the document.
  [[nodiscard]] bool finish();

  // Errors. Each records the first error and returns false. "peek" positions count the
  // byte that was looked at but not consumed.
  bool fail(Category c, std::string message, bool peek = false);
  bool fail_data(std::string message) { return fail(Category::Data, std::move(message)); }
  // The invalid-type error for the value that starts at the peeked byte: scalars are
  // consumed to name them, containers are named from their first byte.
  bool fail_invalid_type(std::string_view expected);
  // Unwinding a failed read: each level adds the member or position that held the
  // failing value (innermost first). Returns false.
  bool push_key(std::string_view key) {
    error_.path.push_back({PathSegment::Kind::Key, std::string(key), 0});
    return false;
  }
  bool push_index(std::size_t index) {
    error_.path.push_back({PathSegment::Kind::Index, {}, index});
    return false;
  }
  // Takes an error met in buffered content read from here, placed at the current position.
  bool adopt(Error e) {
    if (failed_) return false;
    failed_ = true;
    error_ = std::move(e);
    place(error_);
    return false;
  }
  // Gives a positionless error (from buffered content) the current position.
  void place(Error& e) const;

  [[nodiscard]] Error& error() { return error_; }
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] std::size_t offset() const { return static_cast<std::size_t>(p_ - begin_); }

 private:
  static bool is_ws(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
  template <class Node>
  bool tree(Node& out);
  bool string_slow(const char* start, std::string_view& out);
  void locate(std::size_t offset, Error& e) const;

  const char* begin_;
  const char* p_;
  const char* end_;
  int remaining_;
  bool failed_ = false;
  Error error_;
  std::string scratch_;
};

// The found-text of reader errors: "null", "boolean `true`", "integer `5`",
// "floating point `2.5`", "string \"x\"", "sequence", "map".
[[nodiscard]] std::string found_string(std::string_view s);
[[nodiscard]] std::string found_number(const Number& n);

}  // namespace qv::json
