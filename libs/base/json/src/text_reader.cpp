#include "qv/json/text_reader.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "qv/json/write.hpp"

namespace qv::json {
namespace {

constexpr std::string_view kEofString = "EOF while parsing a string";
constexpr std::string_view kEofValue = "EOF while parsing a value";
constexpr std::string_view kEofList = "EOF while parsing a list";
constexpr std::string_view kEofObject = "EOF while parsing an object";

bool is_digit(int c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Length of the valid UTF-8 sequence at p (lead byte >= 0x80), 0 when invalid, -1 when
// the text ends inside it.
int utf8_length(const unsigned char* p, const unsigned char* end) {
  const unsigned c = p[0];
  int n;
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (int k = 1; k < n; ++k) {
    if (p + k >= end) return -1;
    const unsigned b = p[k];
    if (b < (k == 1 ? lo : 0x80u) || b > (k == 1 ? hi : 0xBFu)) return 0;
  }
  return n;
}

bool plain_byte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

}  // namespace

bool TextReader::fail(Category c, std::string message, bool peek) {
  if (failed_) return false;
  failed_ = true;
  error_.category = c;
  error_.message = std::move(message);
  locate(offset() + (peek && p_ < end_ ? 1 : 0), error_);
  return false;
}

void TextReader::locate(std::size_t off, Error& e) const {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < off; ++i) {
    if (begin_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  e.line = line;
  e.column = off - line_start;
}

void TextReader::place(Error& e) const {
  if (!e.has_position()) locate(offset(), e);
}

bool TextReader::enter() {
  if (--remaining_ == 0) return fail(Category::Syntax, "recursion limit exceeded", true);
  return true;
}

bool TextReader::first_key(bool& has, std::string_view& key) {
  const int c = peek();
  if (c == '}') {
    bump();
    has = false;
    return true;
  }
  if (c == '"') {
    has = true;
    return string(key);
  }
  if (c < 0) return fail(Category::Eof, std::string(kEofObject));
  return fail(Category::Syntax, "key must be a string", true);
}

bool TextReader::next_key(bool& has, std::string_view& key) {
  int c = peek();
  if (c == '}') {
    bump();
    has = false;
    return true;
  }
  if (c < 0) return fail(Category::Eof, std::string(kEofObject));
  if (c != ',') return fail(Category::Syntax, "expected `,` or `}`", true);
  bump();
  c = peek();
  if (c == '"') {
    has = true;
    return string(key);
  }
  if (c == '}') return fail(Category::Syntax, "trailing comma", true);
  if (c < 0) return fail(Category::Eof, std::string(kEofValue));
  return fail(Category::Syntax, "key must be a string", true);
}

bool TextReader::colon() {
  const int c = peek();
  if (c == ':') {
    bump();
    return true;
  }
  if (c < 0) return fail(Category::Eof, std::string(kEofObject));
  return fail(Category::Syntax, "expected `:`", true);
}

bool TextReader::next_element(bool first, bool& has) {
  int c = peek();
  if (c == ']') {
    bump();
    has = false;
    return true;
  }
  if (c < 0) return fail(Category::Eof, std::string(kEofList));
  if (!first) {
    if (c != ',') return fail(Category::Syntax, "expected `,` or `]`", true);
    bump();
    c = peek();
  }
  if (c == ']') return fail(Category::Syntax, "trailing comma", true);
  if (c < 0) return fail(Category::Eof, std::string(kEofValue));
  has = true;
  return true;
}

bool TextReader::string(std::string_view& out) {
  ++p_;  // the opening quote
  const char* start = p_;
  while (p_ < end_ && plain_byte(static_cast<unsigned char>(*p_))) ++p_;
  if (p_ < end_ && *p_ == '"') {
    out = std::string_view(start, static_cast<std::size_t>(p_ - start));
    ++p_;
    return true;
  }
  return string_slow(start, out);
}

bool TextReader::string_slow(const char* start, std::string_view& out) {
  scratch_.assign(start, static_cast<std::size_t>(p_ - start));
  for (;;) {
    if (p_ >= end_) return fail(Category::Eof, std::string(kEofString));
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      ++p_;
      out = scratch_;
      return true;
    }
    if (c < 0x20) {
      return fail(Category::Syntax, "control character (\\u0000-\\u001F) found while parsing a string", true);
    }
    if (c >= 0x80) {
      const int n = utf8_length(reinterpret_cast<const unsigned char*>(p_),
                                reinterpret_cast<const unsigned char*>(end_));
      if (n < 0) return fail(Category::Eof, std::string(kEofString));
      if (n == 0) return fail(Category::Syntax, "invalid unicode code point", true);
      scratch_.append(p_, static_cast<std::size_t>(n));
      p_ += n;
      continue;
    }
    if (c != '\\') {
      const char* run = p_;
      while (p_ < end_ && plain_byte(static_cast<unsigned char>(*p_))) ++p_;
      scratch_.append(run, static_cast<std::size_t>(p_ - run));
      continue;
    }
    ++p_;
    if (p_ >= end_) return fail(Category::Eof, std::string(kEofString));
    const char e = *p_++;
    switch (e) {
      case '"': scratch_.push_back('"'); continue;
      case '\\': scratch_.push_back('\\'); continue;
      case '/': scratch_.push_back('/'); continue;
      case 'b': scratch_.push_back('\b'); continue;
      case 'f': scratch_.push_back('\f'); continue;
      case 'n': scratch_.push_back('\n'); continue;
      case 'r': scratch_.push_back('\r'); continue;
      case 't': scratch_.push_back('\t'); continue;
      case 'u': break;
      default: return fail(Category::Syntax, "invalid escape");
    }
    auto hex4 = [this](std::uint32_t& v) {
      v = 0;
      for (int k = 0; k < 4; ++k) {
        if (p_ >= end_) return fail(Category::Eof, std::string(kEofString));
        const int h = hex_value(*p_++);
        if (h < 0) return fail(Category::Syntax, "invalid escape");
        v = v * 16 + static_cast<std::uint32_t>(h);
      }
      return true;
    };
    std::uint32_t cp;
    if (!hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(Category::Syntax, "lone leading surrogate in hex escape");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (end_ - p_ < 2) {
        if (p_ >= end_ || (*p_ == '\\' && end_ - p_ == 1)) return fail(Category::Eof, std::string(kEofString));
        return fail(Category::Syntax, "lone leading surrogate in hex escape");
      }
      if (p_[0] != '\\' || p_[1] != 'u') return fail(Category::Syntax, "lone leading surrogate in hex escape");
      p_ += 2;
      std::uint32_t lo;
      if (!hex4(lo)) return false;
      if (lo < 0xDC00 || lo > 0xDFFF) return fail(Category::Syntax, "lone leading surrogate in hex escape");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
    }
    append_utf8(scratch_, cp);
  }
}

bool TextReader::number(Number& out) {
  const char* start = p_;
  const bool negative = *p_ == '-';
  if (negative) ++p_;
  if (p_ >= end_ || !is_digit(*p_)) return fail(Category::Syntax, "invalid number", true);
  std::uint64_t mantissa = 0;
  bool overflow = false;
  if (*p_ == '0') {
    ++p_;
    if (p_ < end_ && is_digit(*p_)) return fail(Category::Syntax, "invalid number", true);
  } else {
    while (p_ < end_ && is_digit(*p_)) {
      const auto d = static_cast<std::uint64_t>(*p_ - '0');
      if (mantissa > (UINT64_MAX - d) / 10) overflow = true;
      mantissa = mantissa * 10 + d;
      ++p_;
    }
  }
  bool is_float = false;
  if (p_ < end_ && *p_ == '.') {
    is_float = true;
    ++p_;
    if (p_ >= end_ || !is_digit(*p_)) return fail(Category::Syntax, "invalid number", true);
    while (p_ < end_ && is_digit(*p_)) ++p_;
  }
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    is_float = true;
    ++p_;
    if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ >= end_ || !is_digit(*p_)) return fail(Category::Syntax, "invalid number", true);
    while (p_ < end_ && is_digit(*p_)) ++p_;
  }
  if (!is_float && !overflow) {
    if (!negative) {
      out.kind = Kind::U64;
      out.u = mantissa;
      return true;
    }
    if (mantissa == 0) {  // -0 has no integer form
      out.kind = Kind::F64;
      out.f = -0.0;
      return true;
    }
    if (mantissa <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
      out.kind = Kind::I64;
      out.i = static_cast<std::int64_t>(0 - mantissa);
      return true;
    }
  }
  out.kind = Kind::F64;
  auto r = std::from_chars(start, p_, out.f);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; only overflow is refused.
    const std::string copy(start, p_);
    const double d = std::strtod(copy.c_str(), nullptr);
    if (d == HUGE_VAL || d == -HUGE_VAL) return fail(Category::Syntax, "number out of range");
    out.f = d;
  }
  return true;
}

bool TextReader::literal(std::string_view word) {
  for (char w : word) {
    if (p_ >= end_) return fail(Category::Eof, std::string(kEofValue));
    if (*p_ != w) return fail(Category::Syntax, "expected ident", true);
    ++p_;
  }
  return true;
}

bool TextReader::skip_value() {
  std::string stack;  // open brackets; skipped values do not use the nesting allowance
  std::string_view s;
  Number n;
  for (;;) {
    const int c = peek();
    switch (c) {
      case '[': {
        bump();
        stack.push_back('[');
        bool has;
        if (!next_element(true, has)) return false;
        if (has) continue;
        stack.pop_back();
        break;
      }
      case '{': {
        bump();
        stack.push_back('{');
        bool has;
        if (!first_key(has, s)) return false;
        if (has) {
          if (!colon()) return false;
          continue;
        }
        stack.pop_back();
        break;
      }
      case '"':
        if (!string(s)) return false;
        break;
      case 'n':
        if (!literal("null")) return false;
        break;
      case 't':
        if (!literal("true")) return false;
        break;
      case 'f':
        if (!literal("false")) return false;
        break;
      case -1: return fail(Category::Eof, std::string(kEofValue));
      default:
        if (c == '-' || is_digit(c)) {
          if (!number(n)) return false;
          break;
        }
        return fail(Category::Syntax, "expected value", true);
    }
    // After a value: close what ends here, or move on to the next element or member.
    for (;;) {
      if (stack.empty()) return true;
      bool has;
      if (stack.back() == '[') {
        if (!next_element(false, has)) return false;
      } else {
        if (!next_key(has, s)) return false;
        if (has && !colon()) return false;
      }
      if (has) break;
      stack.pop_back();
    }
  }
}

namespace {
void set_number(Value& v, const Number& n) {
  switch (n.kind) {
    case Kind::U64: v.emplace<std::uint64_t>(n.u); return;
    case Kind::I64: v.emplace<std::int64_t>(n.i); return;
    default: v.emplace<double>(n.f); return;
  }
}
void set_number(Content& v, const Number& n) {
  v.kind = n.kind;
  v.u = n.u;
  v.i = n.i;
  v.f = n.f;
}
void set_scalar(Value& v, std::nullptr_t) { v.emplace<std::nullptr_t>(); }
void set_scalar(Value& v, bool b) { v.emplace<bool>(b); }
void set_scalar(Value& v, std::string_view s) { v.emplace<std::string>(s); }
void set_scalar(Content& v, std::nullptr_t) { v.kind = Kind::Null; }
void set_scalar(Content& v, bool b) {
  v.kind = Kind::Bool;
  v.b = b;
}
void set_scalar(Content& v, std::string_view s) {
  v.kind = Kind::String;
  v.s.assign(s);
}
void add_element(Value& a, Value&& e) { a.as_array()->push_back(std::move(e)); }
void add_element(Content& a, Content&& e) { a.items.push_back(std::move(e)); }
void add_member(Value& o, std::string_view k, Value&& e) {
  Object& members = *o.as_object();
  auto it = members.lower_bound(k);
  if (it != members.end() && it->first == k) {
    it->second = std::move(e);  // the last repeat wins
  } else {
    members.emplace_hint(it, std::string(k), std::move(e));
  }
}
void add_member(Content& o, std::string_view k, Content&& e) { o.members.emplace_back(std::string(k), std::move(e)); }
void make_array(Value& v) { v.emplace<Array>(); }
void make_array(Content& v) { v.kind = Kind::Array; }
void make_object(Value& v) { v.emplace<Object>(); }
void make_object(Content& v) { v.kind = Kind::Object; }
}  // namespace

template <class Node>
bool TextReader::tree(Node& out) {
  const int c = peek();
  switch (c) {
    case '[': {
      if (!enter()) return false;
      bump();
      make_array(out);
      bool first = true;
      for (;;) {
        bool has;
        if (!next_element(first, has)) return false;
        if (!has) break;
        first = false;
        Node e;
        if (!tree(e)) return false;
        add_element(out, std::move(e));
      }
      leave();
      return true;
    }
    case '{': {
      if (!enter()) return false;
      bump();
      make_object(out);
      std::string_view k;
      bool has;
      if (!first_key(has, k)) return false;
      while (has) {
        std::string key(k);
        if (!colon()) return false;
        Node e;
        if (!tree(e)) return false;
        add_member(out, key, std::move(e));
        if (!next_key(has, k)) return false;
      }
      leave();
      return true;
    }
    case '"': {
      std::string_view s;
      if (!string(s)) return false;
      set_scalar(out, s);
      return true;
    }
    case 'n':
      if (!literal("null")) return false;
      set_scalar(out, nullptr);
      return true;
    case 't':
      if (!literal("true")) return false;
      set_scalar(out, true);
      return true;
    case 'f':
      if (!literal("false")) return false;
      set_scalar(out, false);
      return true;
    case -1: return fail(Category::Eof, std::string(kEofValue));
    default: {
      if (c != '-' && !is_digit(c)) return fail(Category::Syntax, "expected value", true);
      Number n;
      if (!number(n)) return false;
      set_number(out, n);
      return true;
    }
  }
}

bool TextReader::value(Value& out) { return tree(out); }
bool TextReader::content(Content& out) { return tree(out); }

bool TextReader::finish() {
  if (peek() < 0) return true;
  return fail(Category::Syntax, "trailing characters", true);
}

bool TextReader::fail_invalid_type(std::string_view expected) {
  const int c = peek();
  std::string found;
  bool peek_pos = false;
  switch (c) {
    case 'n':
      if (!literal("null")) return false;
      found = "null";
      break;
    case 't':
      if (!literal("true")) return false;
      found = "boolean `true`";
      break;
    case 'f':
      if (!literal("false")) return false;
      found = "boolean `false`";
      break;
    case '"': {
      std::string_view s;
      if (!string(s)) return false;
      found = found_string(s);
      break;
    }
    case '[':
      found = "sequence";
      peek_pos = true;
      break;
    case '{':
      found = "map";
      peek_pos = true;
      break;
    case -1: return fail(Category::Eof, std::string(kEofValue));
    default: {
      if (c != '-' && !is_digit(c)) return fail(Category::Syntax, "expected value", true);
      Number n;
      if (!number(n)) return false;
      found = found_number(n);
    }
  }
  std::string msg = "invalid type: ";
  msg += found;
  msg += ", expected ";
  msg += expected;
  return fail(Category::Data, std::move(msg), peek_pos);
}

std::string found_string(std::string_view s) {
  std::string out = "string \"";
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case 0: out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u{";
          if (c >= 16) out += kHex[c >> 4];
          out += kHex[c & 15];
          out += '}';
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string found_number(const Number& n) {
  switch (n.kind) {
    case Kind::U64: return "integer `" + std::to_string(n.u) + "`";
    case Kind::I64: return "integer `" + std::to_string(n.i) + "`";
    default: return "floating point `" + format_f64_positional(n.f) + "`";
  }
}

bool TextReader::end_fixed_array() {
  const int c = peek();
  if (c == ']') {
    bump();
    leave();
    return true;
  }
  if (c < 0) return fail(Category::Eof, std::string(kEofList));
  if (c == ',') {
    bump();
    if (peek() == ']') return fail(Category::Syntax, "trailing comma", true);
  }
  return fail(Category::Syntax, "trailing characters", true);
}

}  // namespace qv::json
