#include "qv/core/alerts/alert_html_check.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/alerts/css_check.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::alerts {
namespace {

constexpr std::array<std::u32string_view, 33> kRefusedElements{U"script",        U"meta",
                                                               U"base",          U"form",
                                                               U"iframe",        U"frame",
                                                               U"frameset",      U"object",
                                                               U"embed",         U"link",
                                                               U"applet",        U"noscript",
                                                               U"noembed",       U"noframes",
                                                               U"xmp",           U"plaintext",
                                                               U"textarea",      U"title",
                                                               U"template",      U"math",
                                                               U"foreignobject", U"use",
                                                               U"animate",       U"set",
                                                               U"animatemotion", U"animatetransform",
                                                               U"input",         U"button",
                                                               U"select",        U"audio",
                                                               U"video",         U"source",
                                                               U"track"};

constexpr std::array<std::u32string_view, 5> kRefusedAttributes{U"ping", U"srcdoc", U"action", U"formaction",
                                                                U"http-equiv"};
constexpr std::array<std::u32string_view, 11> kLinkAttributes{U"src",      U"href",       U"data",      U"cite",
                                                              U"icon",     U"poster",     U"srcset",    U"longdesc",
                                                              U"manifest", U"xlink:href", U"background"};
constexpr std::array<std::u32string_view, 5> kTokenAttributes{U"alt", U"title", U"aria-label", U"aria-valuetext",
                                                              U"aria-description"};
constexpr std::array<std::string_view, 5> kPictureTypes{"png;", "jpeg;", "gif;", "webp;", "avif;"};

template <std::size_t N>
bool in(const std::array<std::u32string_view, N>& table, std::u32string_view name) {
  return std::find(table.begin(), table.end(), name) != table.end();
}

bool ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char32_t ascii_lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const DecodedChar d = decode_char(s, i);
    out += d.value;
    i += d.size;
  }
  return out;
}

std::string encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) append_utf8(out, c);
  return out;
}

enum class AttrClass { Refused, Link, Style, Tokens, Plain };

AttrClass classify(std::u32string_view name) {
  if ((name.size() >= 2 && name.starts_with(U"on")) || in(kRefusedAttributes, name)) return AttrClass::Refused;
  if (in(kLinkAttributes, name)) return AttrClass::Link;
  if (name == U"style") return AttrClass::Style;
  if (in(kTokenAttributes, name) || (name.size() >= 5 && name.starts_with(U"data-"))) return AttrClass::Tokens;
  return AttrClass::Plain;
}

class HtmlScan {
 public:
  HtmlScan(std::string_view variation, std::string_view html, const FieldKeys& keys)
      : variation_(variation), s_(decode(html)), keys_(keys) {
    low_ = s_;
    std::transform(low_.begin(), low_.end(), low_.begin(), ascii_lower);
  }

  std::optional<AlertRuleError> run() {
    const std::size_t n = s_.size();
    std::size_t i = 0;
    while (i < n) {
      if (s_[i] != '<') {
        text_ += s_[i++];
        continue;
      }
      const std::u32string_view rest = std::u32string_view(low_).substr(i);
      if (rest.starts_with(U"<!--")) {
        const std::size_t end = low_.find(U"-->", i + 4);
        if (end == std::u32string::npos) return problem("has a comment that never closes");
        i = end + 3;
        continue;
      }
      if (rest.starts_with(U"<!") || rest.starts_with(U"<?")) {
        const std::size_t end = low_.find(U'>', i + 2);
        if (end == std::u32string::npos) return problem("has markup that never closes");
        i = end + 1;
        continue;
      }
      std::size_t name_at = 0;
      bool end_tag = false;
      if (i + 1 < n && ascii_letter(s_[i + 1])) {
        name_at = i + 1;
      } else if (i + 2 < n && s_[i + 1] == '/' && ascii_letter(s_[i + 2])) {
        name_at = i + 2;
        end_tag = true;
      } else {
        text_ += U'<';
        ++i;
        continue;
      }
      if (auto e = check_text_run()) return e;
      auto next = tag(name_at, end_tag);
      if (!next) return std::move(next.error());
      i = *next;
    }
    return check_text_run();
  }

 private:
  using Attr = std::pair<std::u32string, std::u32string>;

  // Reads one tag from its name; answers where the scan goes on.
  Result<std::size_t, AlertRuleError> tag(std::size_t name_at, bool end_tag) {
    const std::size_t n = s_.size();
    std::size_t j = name_at;
    while (j < n && !is_white_space(s_[j]) && s_[j] != '/' && s_[j] != '>') ++j;
    const std::u32string name = low_.substr(name_at, j - name_at);
    if (name.find(U'{') != std::u32string::npos) return fail(html_problem("can't put a {token} in a tag name"));
    if (in(kRefusedElements, name)) {
      return fail(html_problem("can't use <" + encode(name) + ">: custom alerts are HTML and CSS only"));
    }
    if (j == n) return fail(html_problem("has a tag that never closes"));

    std::vector<Attr> attrs;
    while (true) {
      if (j >= n) return fail(html_problem("has a tag that never closes"));
      const char32_t c = s_[j];
      if (is_white_space(c) || c == '/') {
        ++j;
        continue;
      }
      if (c == '>') {
        ++j;
        break;
      }
      const std::size_t a = j;
      while (j < n && !is_white_space(s_[j]) && s_[j] != '/' && s_[j] != '=' && s_[j] != '>') ++j;
      std::u32string attr_name = low_.substr(a, j - a);
      if (attr_name.find(U'{') != std::u32string::npos) {
        return fail(html_problem("can't put a {token} where an attribute name goes"));
      }
      std::size_t k = skip_ws(j);
      std::u32string value;
      if (k < n && s_[k] == '=') {
        k = skip_ws(k + 1);
        if (k < n && (s_[k] == '"' || s_[k] == '\'')) {
          const std::size_t close = s_.find(s_[k], k + 1);
          if (close == std::u32string::npos) return fail(html_problem("has an attribute that never closes"));
          value = s_.substr(k + 1, close - k - 1);
          j = close + 1;
        } else {
          const std::size_t v = k;
          while (k < n && !is_white_space(s_[k]) && s_[k] != '>') ++k;
          value = s_.substr(v, k - v);
          j = k;
        }
      } else {
        j = k;
      }
      attrs.emplace_back(std::move(attr_name), std::move(value));
    }
    if (end_tag) return j;

    for (const auto& [attr, value] : attrs) {
      if (auto e = check_attribute(attr, encode(value))) return fail(std::move(*e));
    }
    if (name != U"style") return j;

    const std::size_t close = low_.find(U"</style", j);
    const std::size_t stop = close == std::u32string::npos ? n : close;
    const std::u32string_view contents = std::u32string_view(s_).substr(j, stop - j);
    if (contents.find(U'<') != std::u32string_view::npos) return fail(html_problem("can't put a < inside <style>"));
    if (auto m = check_css("variation '" + std::string(variation_) + "' <style>", encode(contents))) {
      return fail(AlertRuleError{AlertRuleError::Kind::Css, std::string(variation_), std::move(*m)});
    }
    return stop;
  }

  std::optional<AlertRuleError> check_attribute(std::u32string_view attr, const std::string& value) const {
    const std::string name = encode(attr);
    const bool has_token = !template_tokens(value).empty();
    switch (classify(attr)) {
      case AttrClass::Refused:
        return html_problem("can't use the \"" + name + "\" attribute");
      case AttrClass::Link:
        if (has_token) return html_problem("can't put a {token} in \"" + name + "\"");
        if (!is_safe_alert_link(value)) {
          return html_problem("\"" + name +
                              "\" can only be a #anchor, a data:image/ picture or an allowed picture host");
        }
        return std::nullopt;
      case AttrClass::Style:
        if (has_token) return html_problem("can't put a {token} in a style attribute");
        if (auto m = check_css("variation '" + std::string(variation_) + "' style attribute", "x{" + value + "}")) {
          return AlertRuleError{AlertRuleError::Kind::Css, std::string(variation_), std::move(*m)};
        }
        return std::nullopt;
      case AttrClass::Tokens:
        return check_text_tokens(variation_, value, keys_);
      case AttrClass::Plain:
        if (has_token) {
          return html_problem("can only put a {token} in text or in alt, title, aria-label and data-* (not \"" + name +
                              "\")");
        }
        return std::nullopt;
    }
    return std::nullopt;
  }

  std::optional<AlertRuleError> check_text_run() {
    const std::string text = encode(text_);
    text_.clear();
    return check_text_tokens(variation_, text, keys_);
  }

  std::size_t skip_ws(std::size_t k) const {
    while (k < s_.size() && is_white_space(s_[k])) ++k;
    return k;
  }

  AlertRuleError html_problem(std::string text) const {
    return AlertRuleError{AlertRuleError::Kind::Html, std::string(variation_), std::move(text)};
  }
  std::optional<AlertRuleError> problem(std::string text) const { return html_problem(std::move(text)); }

  std::string_view variation_;
  std::u32string s_;
  std::u32string low_;
  const FieldKeys& keys_;
  std::u32string text_;
};

}  // namespace

std::optional<AlertRuleError> check_alert_html(std::string_view variation_name, std::string_view html,
                                               const FieldKeys& field_keys) {
  return HtmlScan(variation_name, html, field_keys).run();
}

bool is_safe_alert_link(std::string_view value) {
  std::string v(trim_unicode_ws(value));
  std::transform(v.begin(), v.end(), v.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  if (v.empty()) return false;
  for (std::size_t i = 0; i < v.size();) {
    const DecodedChar d = decode_char(v, i);
    if (d.value < 0x21 || (d.value >= 0x7F && d.value <= 0x9F) || is_white_space(d.value) || d.value == '\\') {
      return false;
    }
    i += d.size;
  }
  if (v.starts_with('#')) return true;
  const bool https = v.starts_with("https://");
  if (v.find('&') != std::string::npos && !https) return false;
  if (!https) {
    constexpr std::string_view kData = "data:image/";
    if (!v.starts_with(kData)) return false;
    const std::string_view type = std::string_view(v).substr(kData.size());
    return std::any_of(kPictureTypes.begin(), kPictureTypes.end(),
                       [&](std::string_view t) { return type.starts_with(t); });
  }
  const std::string_view rest = std::string_view(v).substr(8);
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return std::find(kPictureHosts.begin(), kPictureHosts.end(), host) != kPictureHosts.end();
}

}  // namespace qv::alerts
