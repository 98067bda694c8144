#pragma once
// One run of a rendered alert's title or body, marked when drawn in the look's
// highlight colour. A list of them, joined, gives the plain text. Any thread.
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv {

struct TextPart {
  std::string text;
  bool hl = false;
  friend bool operator==(const TextPart&, const TextPart&) = default;
};
QV_JSON_RECORD(TextPart, field("text", &Self::text), field("hl", &Self::hl))

// A `title_parts` or `body_parts` value from JSON text: an array of parts, each an
// object or the pair [text, hl], in order.
[[nodiscard]] Result<std::vector<TextPart>, json::Error> read_text_parts(std::string_view text);

}  // namespace qv
