#include "qv/json/write.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace qv::json {
namespace {

// 0: copy; 1: short escape; 2: \u00xx.
constexpr std::array<std::uint8_t, 256> kEscape = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = 2;
  for (int c : {'\b', '\t', '\n', '\f', '\r', '"', '\\'}) t[c] = 1;
  return t;
}();

char short_escape(unsigned char c) {
  switch (c) {
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\f': return 'f';
    case '\r': return 'r';
    default: return static_cast<char>(c);
  }
}

struct Decimal {
  bool negative = false;
  char digits[20] = {};
  int count = 0;
  int kk = 0;  // 10^(kk-1) <= |v| < 10^kk
};

// Splits the shortest scientific text of to_chars into digits and decimal exponent.
Decimal split(const char* s, const char* end) {
  Decimal d;
  if (*s == '-') {
    d.negative = true;
    ++s;
  }
  while (s < end && *s != 'e') {
    if (*s != '.') d.digits[d.count++] = *s;
    ++s;
  }
  int exp = 0;
  if (s < end) std::from_chars(s + (s[1] == '+' ? 2 : 1), end, exp);
  d.kk = exp + 1;
  return d;
}

// The layout of the usual shortest-float printers: positional while min_kk < kk <= max_kk,
// else one digit, optional fraction and an exponent.
std::size_t layout(const Decimal& d, char* buf, int max_kk, int min_kk, ExponentStyle style) {
  char* p = buf;
  if (d.negative) *p++ = '-';
  const int n = d.count;
  const int kk = d.kk;
  const int k = kk - n;
  if (k >= 0 && kk <= max_kk) {
    std::memcpy(p, d.digits, n);
    p += n;
    for (int i = 0; i < k; ++i) *p++ = '0';
    *p++ = '.';
    *p++ = '0';
  } else if (kk > 0 && kk <= max_kk) {
    std::memcpy(p, d.digits, kk);
    p += kk;
    *p++ = '.';
    std::memcpy(p, d.digits + kk, n - kk);
    p += n - kk;
  } else if (kk > min_kk && kk <= 0) {
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -kk; ++i) *p++ = '0';
    std::memcpy(p, d.digits, n);
    p += n;
  } else {
    *p++ = d.digits[0];
    if (n > 1) {
      *p++ = '.';
      std::memcpy(p, d.digits + 1, n - 1);
      p += n - 1;
    }
    *p++ = 'e';
    const int e = kk - 1;
    if (e >= 0 && style == ExponentStyle::Signed) *p++ = '+';
    p = std::to_chars(p, buf + 32, e).ptr;
  }
  return static_cast<std::size_t>(p - buf);
}

}  // namespace

namespace {

// Shortest round-trip digits of a float of either width, laid out positionally between
// 10^low and 10^high and with an exponent outside.
template <class F>
std::size_t format_float(F v, char* buf, ExponentStyle style, int high, int low) {
  if (!std::isfinite(v)) {
    std::memcpy(buf, "null", 4);
    return 4;
  }
  if (v == 0) {
    const char* z = std::signbit(v) ? "-0.0" : "0.0";
    const std::size_t n = std::strlen(z);
    std::memcpy(buf, z, n);
    return n;
  }
  char tmp[40];
  auto r = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::scientific);
  return layout(split(tmp, r.ptr), buf, high, low, style);
}

}  // namespace

std::size_t format_f64(double v, char* buf, ExponentStyle style) { return format_float(v, buf, style, 16, -5); }

std::size_t format_f32(float v, char* buf, ExponentStyle style) { return format_float(v, buf, style, 13, -6); }

std::string format_f64_positional(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "inf" : "-inf");
  if (v == 0) return std::signbit(v) ? "-0.0" : "0.0";
  char tmp[40];
  auto r = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::scientific);
  const Decimal d = split(tmp, r.ptr);
  std::string out;
  if (d.negative) out += '-';
  const int n = d.count;
  const int kk = d.kk;
  if (kk >= n) {
    out.append(d.digits, n);
    out.append(static_cast<std::size_t>(kk - n), '0');
    out += ".0";
  } else if (kk > 0) {
    out.append(d.digits, kk);
    out += '.';
    out.append(d.digits + kk, n - kk);
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-kk), '0');
    out.append(d.digits, n);
  }
  return out;
}

void append_escaped(std::string& out, std::string_view s) {
  out.push_back('"');
  const char* p = s.data();
  const char* end = p + s.size();
  const char* run = p;
  for (; p < end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    const std::uint8_t e = kEscape[c];
    if (e == 0) continue;
    out.append(run, static_cast<std::size_t>(p - run));
    run = p + 1;
    if (e == 1) {
      const char pair[2] = {'\\', short_escape(c)};
      out.append(pair, 2);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      const char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      out.append(u, 6);
    }
  }
  out.append(run, static_cast<std::size_t>(end - run));
  out.push_back('"');
}

void Writer::open(char c) {
  out_.push_back(c);
  empty_.push_back(true);
}

void Writer::close(char c) {
  const bool was_empty = empty_.back();
  empty_.pop_back();
  if (options_.layout == Layout::Pretty && !was_empty) newline_indent(empty_.size());
  out_.push_back(c);
}

void Writer::separator() {
  if (empty_.empty()) return;
  if (empty_.back()) {
    empty_.back() = false;
  } else {
    out_.push_back(',');
  }
  if (options_.layout == Layout::Pretty) newline_indent(empty_.size());
}

void Writer::newline_indent(std::size_t depth) {
  out_.push_back('\n');
  out_.append(depth * 2, ' ');
}

void Writer::key(std::string_view k) {
  separator();
  append_escaped(out_, k);
  if (options_.layout == Layout::Pretty) {
    out_.append(": ", 2);
  } else {
    out_.push_back(':');
  }
}

void Writer::u64(std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void Writer::i64(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void Writer::f64(double v) {
  char buf[40];
  out_.append(buf, format_f64(v, buf, options_.exponent));
}

void Writer::f32(float v) {
  char buf[40];
  out_.append(buf, format_f32(v, buf, options_.exponent));
}

void Writer::string(std::string_view s) { append_escaped(out_, s); }

void Writer::value(const Value& v) {
  switch (v.kind()) {
    case Kind::Null: return null();
    case Kind::Bool: return boolean(*v.as_bool());
    case Kind::U64: return u64(*v.as_u64());
    case Kind::I64: return i64(*v.as_i64());
    case Kind::F64: return f64(*v.as_f64());
    case Kind::String: return string(*v.as_string());
    case Kind::Array:
      begin_array();
      for (const Value& e : *v.as_array()) {
        element();
        value(e);
      }
      return end_array();
    case Kind::Object:
      begin_object();
      for (const auto& [k, e] : *v.as_object()) {
        key(k);
        value(e);
      }
      return end_object();
  }
}

std::string write(const Value& v, WriteOptions options) {
  std::string out;
  Writer w(out, options);
  w.value(v);
  return out;
}

std::string write_compact(const Value& v) { return write(v, {}); }
std::string write_pretty(const Value& v) { return write(v, {.layout = Layout::Pretty}); }

}  // namespace qv::json
