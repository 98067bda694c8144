#include "qv/core/templates/template.hpp"

#include <algorithm>
#include <charconv>

#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::templates {
namespace {

using Kind = TemplateFilter::Kind;

constexpr std::string_view kCountPrefix = "count:";
constexpr std::string_view kEllipsis = "\u2026";

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

bool is_valid_name(std::string_view name) {
  if (name.starts_with(kCountPrefix)) name.remove_prefix(kCountPrefix.size());
  return !name.empty() && std::all_of(name.begin(), name.end(), is_name_char);
}

TemplateError unknown_filter(std::string_view piece) {
  return TemplateError{TemplateError::Kind::UnknownFilter, 0, std::string(piece)};
}

// An unsigned decimal with an optional leading "+"; nothing else.
bool parse_count(std::string_view text, std::uint64_t& out) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

Result<TemplateFilter, TemplateError> parse_filter(std::string_view raw) {
  const std::string_view piece = trim_unicode_ws(raw);
  std::string_view name = piece;
  std::string_view arg;
  bool has_arg = false;
  if (const auto colon = piece.find(':'); colon != std::string_view::npos) {
    name = trim_unicode_ws(piece.substr(0, colon));
    arg = piece.substr(colon + 1);
    has_arg = true;
  }
  if (name == "upper" || name == "lower" || name == "title") {
    if (has_arg) return fail(unknown_filter(piece));
    const Kind kind = name == "upper" ? Kind::Upper : name == "lower" ? Kind::Lower : Kind::Title;
    return TemplateFilter{kind, 0, {}};
  }
  if (name == "truncate") {
    std::uint64_t n = 0;
    if (!has_arg || !parse_count(trim_unicode_ws(arg), n)) return fail(unknown_filter(piece));
    return TemplateFilter{Kind::Truncate, n, {}};
  }
  if (name == "default") {
    if (!has_arg) return fail(unknown_filter(piece));
    const auto first = arg.find_first_not_of('"');
    if (first == std::string_view::npos) return TemplateFilter{Kind::Default, 0, {}};
    const auto last = arg.find_last_not_of('"');
    return TemplateFilter{Kind::Default, 0, std::string(arg.substr(first, last - first + 1))};
  }
  return fail(unknown_filter(piece));
}

Result<Placeholder, TemplateError> parse_placeholder(std::string_view inner) {
  const auto bar = inner.find('|');
  const std::string_view name = trim_unicode_ws(inner.substr(0, bar));
  if (!is_valid_name(name)) return fail(TemplateError{TemplateError::Kind::BadName, 0, std::string(inner)});
  Placeholder out{std::string(name), {}};
  std::size_t at = bar;
  while (at != std::string_view::npos) {
    const std::size_t start = at + 1;
    at = inner.find('|', start);
    const std::string_view piece =
        inner.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    out.filters.push_back(QV_TRY(parse_filter(piece)));
  }
  return out;
}

void push_text(Template& out, std::string& pending) {
  if (pending.empty()) return;
  out.segments.emplace_back(TextSegment{std::move(pending)});
  pending.clear();
}

std::string_view value_of(const TemplateValues& values, std::string_view name) {
  const auto it = values.find(name);
  return it == values.end() ? std::string_view{} : std::string_view(it->second);
}

std::string placeholder_value(const Placeholder& p, const TemplateValues& values) {
  std::string value(value_of(values, p.name));
  for (const TemplateFilter& f : p.filters) value = apply_template_filter(f, value);
  return value;
}

std::string title_case(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  bool word_start = true;
  for (std::size_t i = 0; i < value.size();) {
    const DecodedChar d = decode_char(value, i);
    if (word_start && d.valid) {
      out += upper_char(d.value);
    } else {
      out.append(value.substr(i, d.size));
    }
    word_start = d.valid && is_white_space(d.value);
    i += d.size;
  }
  return out;
}

}  // namespace

std::string TemplateError::message() const {
  switch (kind) {
    case Kind::Unclosed:
      return "a '{' at character " + std::to_string(position) + " is never closed";
    case Kind::BadName:
      return "'{" + text + "}' isn't a valid variable name";
    case Kind::UnknownFilter:
      return "'" + text + "' isn't a known filter (use upper, lower, title, truncate:N or default:text)";
    case Kind::TooLong:
      return "the template is longer than " + std::to_string(position) + " characters";
  }
  return {};
}

Result<Template, TemplateError> parse_template(std::string_view text) {
  if (char_count(text) > kTemplateMaxChars)
    return fail(TemplateError{TemplateError::Kind::TooLong, kTemplateMaxChars, {}});
  Template out;
  std::string pending;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const bool doubled = i + 1 < text.size() && text[i + 1] == c;
    if ((c == '{' || c == '}') && doubled) {
      pending += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      pending += c;
      ++i;
      continue;
    }
    const auto close = text.find('}', i + 1);
    if (close == std::string_view::npos)
      return fail(TemplateError{TemplateError::Kind::Unclosed, char_count(text.substr(0, i)), {}});
    Placeholder p = QV_TRY(parse_placeholder(text.substr(i + 1, close - i - 1)));
    push_text(out, pending);
    out.segments.emplace_back(std::move(p));
    i = close + 1;
  }
  push_text(out, pending);
  return out;
}

std::string apply_template_filter(const TemplateFilter& filter, std::string_view value) {
  switch (filter.kind) {
    case Kind::Upper:
      return to_upper(value);
    case Kind::Lower:
      return to_lower(value);
    case Kind::Title:
      return title_case(value);
    case Kind::Truncate: {
      if (char_count(value) <= filter.count) return std::string(value);
      if (filter.count == 0) return std::string(kEllipsis);
      std::string out(truncate_chars(value, filter.count - 1));
      out += kEllipsis;
      return out;
    }
    case Kind::Default:
      return trim_unicode_ws(value).empty() ? filter.text : std::string(value);
  }
  return std::string(value);
}

std::string render_template(const Template& tmpl, const TemplateValues& values) {
  std::string out;
  std::size_t count = 0;
  for (const TemplateSegment& segment : tmpl.segments) {
    if (const auto* text = std::get_if<TextSegment>(&segment)) {
      out += text->text;
      count += char_count(text->text);
    } else {
      const std::string piece = placeholder_value(std::get<Placeholder>(segment), values);
      out += piece;
      count += char_count(piece);
    }
    if (count > kRenderMaxChars) {
      out.resize(truncate_chars(out, kRenderMaxChars).size());
      break;
    }
  }
  return out;
}

std::vector<TextPart> render_template_parts(const Template& tmpl, const TemplateValues& values,
                                            std::span<const std::string_view> highlighted) {
  std::vector<TextPart> parts;
  std::size_t count = 0;
  for (const TemplateSegment& segment : tmpl.segments) {
    std::string piece;
    bool hl = false;
    if (const auto* text = std::get_if<TextSegment>(&segment)) {
      piece = text->text;
    } else {
      const auto& p = std::get<Placeholder>(segment);
      piece = placeholder_value(p, values);
      hl = std::find(highlighted.begin(), highlighted.end(), p.name) != highlighted.end();
    }
    std::size_t len = char_count(piece);
    if (count + len > kRenderMaxChars) {
      piece.resize(truncate_chars(piece, kRenderMaxChars - count).size());
      len = kRenderMaxChars - count;
    }
    if (piece.empty()) continue;
    if (!parts.empty() && parts.back().hl == hl) {
      parts.back().text += piece;
    } else {
      parts.push_back(TextPart{std::move(piece), hl});
    }
    count += len;
    if (count >= kRenderMaxChars) break;
  }
  return parts;
}

std::vector<std::string> template_names(const Template& tmpl) {
  std::vector<std::string> names;
  for (const TemplateSegment& segment : tmpl.segments)
    if (const auto* p = std::get_if<Placeholder>(&segment)) names.push_back(p->name);
  return names;
}

}  // namespace qv::templates
