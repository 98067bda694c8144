#pragma once
// UndoRecord: what an overlay-pack import changed, kept in `studio/overlay-undo/
// <token>.json` so the import can be undone. Written pretty, in declaration order.
// Plain value; any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::studio {

struct UndoRecord {
  std::string token;
  // The scene collection the import made.
  std::string collection_id;
  std::string collection_name;
  // The collection that was current before; none when there was none.
  std::optional<std::string> previous_id;
  std::string pack_id;
  // The overlays the import created.
  std::vector<std::string> overlay_ids;

  // The file's text: pretty, no newline at the end.
  [[nodiscard]] std::string to_text() const;
};
QV_JSON_RECORD(UndoRecord,
    field("token", &Self::token),
    field("collection_id", &Self::collection_id),
    field("collection_name", &Self::collection_name),
    field("previous_id", &Self::previous_id),
    field("pack_id", &Self::pack_id),
    field("overlay_ids", &Self::overlay_ids))

inline constexpr std::string_view kBadUndoToken = "undo_token: not a valid undo token.";

// `<data>/studio/overlay-undo/<token>.json` for a token of 1 to 80 ASCII letters, digits,
// '-' or '_'; anything else could leave the undo folder, so it is refused with
// kBadUndoToken.
[[nodiscard]] Result<std::filesystem::path, std::string> undo_file_path(const std::filesystem::path& data_dir,
                                                                        std::string_view token);

}  // namespace qv::studio
