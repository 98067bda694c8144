#include <qv/regex/regex.hpp>

#include <qv/text/utf8.hpp>

#include <re2/re2.h>

#include <utility>

namespace qv {

Regex::Regex(std::shared_ptr<const re2::RE2> compiled) : re_(std::move(compiled)) {}

bool Regex::is_match(std::string_view text) const {
  return re_->Match(re2::StringPiece(text.data(), text.size()), 0, text.size(), re2::RE2::UNANCHORED, nullptr, 0);
}

std::optional<Regex::Span> Regex::find(std::string_view text, std::size_t from) const {
  if (from > text.size()) return std::nullopt;
  re2::StringPiece whole(text.data(), text.size());
  re2::StringPiece match;
  if (!re_->Match(whole, from, text.size(), re2::RE2::UNANCHORED, &match, 1)) return std::nullopt;
  const auto begin = static_cast<std::size_t>(match.data() - text.data());
  return Span{begin, begin + match.size()};
}

std::string Regex::replace_all(std::string_view text, std::string_view replacement) const {
  std::string out;
  std::size_t copied = 0;
  std::size_t search = 0;
  std::optional<std::size_t> last_end;
  // Steps over one character so an empty match cannot repeat in place.
  auto step_past = [&](std::size_t offset) { return offset + decode_char(text, offset).size; };

  while (search <= text.size()) {
    const std::optional<Span> m = find(text, search);
    if (!m) break;
    const bool empty = m->begin == m->end;
    if (empty && last_end == m->begin) {
      if (m->begin >= text.size()) break;
      search = step_past(m->begin);
      continue;
    }
    out.append(text.substr(copied, m->begin - copied));
    out.append(replacement);
    copied = m->end;
    last_end = m->end;
    if (!empty) {
      search = m->end;
    } else if (m->end < text.size()) {
      search = step_past(m->end);
    } else {
      break;
    }
  }
  out.append(text.substr(copied));
  return out;
}

const std::string& Regex::pattern() const { return re_->pattern(); }

}  // namespace qv
