#include "qv/core/events/text_part.hpp"

namespace qv {

Result<std::vector<TextPart>, json::Error> read_text_parts(std::string_view text) {
  return json::read_text<std::vector<TextPart>>(text);
}

}  // namespace qv
