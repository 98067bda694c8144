#pragma once
// Message templates: plain text with `{name|filter…}` placeholders, as users write
// them for bot replies, labels and alert texts. Parsed when the record holding one
// is checked, parsed again and rendered with a map of values each time it is used.
// Lengths count Unicode scalar values. Pure; any thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qv/core/events/text_part.hpp"
#include "qv/result.hpp"

namespace qv::templates {

inline constexpr std::size_t kTemplateMaxChars = 2000;
inline constexpr std::size_t kRenderMaxChars = 4000;

// One filter step of a placeholder; `count` is used by Truncate, `text` by Default.
struct TemplateFilter {
  enum class Kind { Upper, Lower, Title, Truncate, Default };
  Kind kind = Kind::Upper;
  std::uint64_t count = 0;
  std::string text;
  friend bool operator==(const TemplateFilter&, const TemplateFilter&) = default;
};

// A literal run, escapes resolved; never empty, never next to another one.
struct TextSegment {
  std::string text;
  friend bool operator==(const TextSegment&, const TextSegment&) = default;
};

// `name` is trimmed and may carry the "count:" prefix.
struct Placeholder {
  std::string name;
  std::vector<TemplateFilter> filters;
  friend bool operator==(const Placeholder&, const Placeholder&) = default;
};

using TemplateSegment = std::variant<TextSegment, Placeholder>;

struct Template {
  std::vector<TemplateSegment> segments;
  friend bool operator==(const Template&, const Template&) = default;
};

struct TemplateError {
  enum class Kind { Unclosed, BadName, UnknownFilter, TooLong };
  Kind kind = Kind::Unclosed;
  std::uint64_t position = 0;  // Unclosed: the brace, in characters from 0; TooLong: the limit
  std::string text;            // BadName: the inner text as written; UnknownFilter: the trimmed piece
  friend bool operator==(const TemplateError&, const TemplateError&) = default;

  // The sentence shown to the user, usually after a field path.
  [[nodiscard]] std::string message() const;
};

// Values by name; lookups are exact and case-sensitive.
using TemplateValues = std::map<std::string, std::string, std::less<>>;

[[nodiscard]] Result<Template, TemplateError> parse_template(std::string_view text);

// Missing values render as empty text; output stops at 4000 characters. Never fails.
[[nodiscard]] std::string render_template(const Template& tmpl, const TemplateValues& values);

// The same walk as render_template, as runs of text; placeholders whose name is in
// `highlighted` are marked. Empty pieces are skipped and equal marks share one run.
[[nodiscard]] std::vector<TextPart> render_template_parts(const Template& tmpl, const TemplateValues& values,
                                                          std::span<const std::string_view> highlighted);

// The placeholders' names in order of appearance, repeats kept.
[[nodiscard]] std::vector<std::string> template_names(const Template& tmpl);

// One filter step. Never fails.
[[nodiscard]] std::string apply_template_filter(const TemplateFilter& filter, std::string_view value);

}  // namespace qv::templates
