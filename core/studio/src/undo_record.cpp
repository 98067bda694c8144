#include "qv/core/studio/undo_record.hpp"

#include "qv/json/write.hpp"

namespace qv::studio {

namespace {

constexpr std::size_t kMaxTokenLength = 80;

bool token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string UndoRecord::to_text() const { return json::write_text(*this, {.layout = json::Layout::Pretty}); }

Result<std::filesystem::path, std::string> undo_file_path(const std::filesystem::path& data_dir,
                                                          std::string_view token) {
  if (token.empty() || token.size() > kMaxTokenLength) return fail(std::string(kBadUndoToken));
  for (char c : token) {
    if (!token_char(c)) return fail(std::string(kBadUndoToken));
  }
  return data_dir / "studio" / "overlay-undo" / (std::string(token) + ".json");
}

}  // namespace qv::studio
