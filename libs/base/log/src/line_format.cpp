#include "line_format.hpp"

#include <charconv>
#include <cmath>

#include "qv/time/utc.hpp"

namespace qv::log::detail {
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kDim = "\x1b[2m";
constexpr std::string_view kItalic = "\x1b[3m";

std::string_view level_color(Level level) {
  switch (level) {
    case Level::trace: return "\x1b[35m";
    case Level::debug: return "\x1b[34m";
    case Level::info: return "\x1b[32m";
    case Level::warn: return "\x1b[33m";
    case Level::error: return "\x1b[31m";
  }
  return "";
}

void append_escaped(std::string& out, std::string_view s, bool escape_quote) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '\\': out += escape_quote ? "\\\\" : "\\"; continue;
      case '"':
        out += escape_quote ? "\\\"" : "\"";
        continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
      continue;
    }
    out += ch;
  }
}

bool needs_quotes(std::string_view s) {
  if (s.empty()) return true;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '=' || c == '\\') return true;
  }
  return false;
}

std::string number_text(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string value_text(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(v);
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, double>) {
          return number_text(v);
        } else {
          return std::to_string(v);
        }
      },
      value.get());
}

std::string format_line(std::int64_t unix_us, Level level, std::string_view target, std::string_view message,
                        Fields fields, bool color) {
  std::string out;
  out.reserve(96 + target.size() + message.size() + fields.size() * 24);
  if (color) out += kDim;
  out += format_utc_us(unix_us);
  if (color) out += kReset;
  out += ' ';
  const std::string_view name = level_name(level);
  out.append(5 - name.size(), ' ');
  if (color) out += level_color(level);
  out += name;
  if (color) out += kReset;
  out += ' ';
  if (color) out += kDim;
  out += target;
  out += ':';
  if (color) out += kReset;
  out += ' ';
  append_escaped(out, message, false);
  for (const auto& f : fields) {
    out += ' ';
    if (color) out += kItalic;
    out += f.name;
    if (color) out += kReset;
    out += '=';
    const auto* text = std::get_if<std::string_view>(&f.value.get());
    if (text == nullptr) {
      out += value_text(f.value);
    } else if (needs_quotes(*text)) {
      out += '"';
      append_escaped(out, *text, true);
      out += '"';
    } else {
      out += *text;
    }
  }
  out += '\n';
  return out;
}

}  // namespace qv::log::detail
