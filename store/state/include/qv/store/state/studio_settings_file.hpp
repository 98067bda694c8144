#pragma once
// The active profile's studio settings file (<data>/studio/profiles/<id>.json): read with
// a ".bak" fallback and the defaults behind it, saved through the background save queue.
// Blocking reads; any thread.
#include <filesystem>

#include "qv/core/settings/studio_settings.hpp"
#include "qv/json/value.hpp"

namespace qv::store {

// Never fails: the file, else its ".bak" copy (unless a removal of the file is queued),
// else the defaults. Each reason a file is passed over is logged.
[[nodiscard]] settings::StudioSettings load_studio_settings(const std::filesystem::path& path);

// Writes the value as indented JSON (two spaces, keys in byte order) through the save
// queue, which keeps a ".bak" of the previous content; returns at once.
void save_studio_json(const std::filesystem::path& path, const json::Value& value);

}  // namespace qv::store
