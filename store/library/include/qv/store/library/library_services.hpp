#pragma once
// Small services the studio library's file operations rely on: which ids it never gives
// out, moving a file of the older single-file layout into place, and the texts it shows.
// No shared state; any thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "qv/core/studio/library.hpp"
#include "qv/store/library/studio_library.hpp"

namespace qv::store {

// The refusal when deleting a scene collection would leave none.
inline constexpr std::string_view kLastCollectionText = "You need at least one scene collection.";

// True when the candidate is reserved ("import", "current", "overlay"), is a device name
// some file systems reserve (before its first "."; any ASCII case), or is an entry's id.
[[nodiscard]] bool library_id_taken(const std::vector<studio::Entry>& entries, std::string_view candidate);

// Moves "<data_dir>/studio/<legacy_name>" onto the library file of the shelf's current
// entry unless that file exists; copies and removes when renaming fails. Failures leave
// the old file where it was and are not reported.
void adopt_legacy_studio_file(const std::filesystem::path& data_dir, const studio::Library& library,
                              std::string_view legacy_name, ShelfKind shelf);

// A file-system failure's own text.
[[nodiscard]] std::string io_error_text(const std::error_code& error);

}  // namespace qv::store
