#pragma once
// Removing daily transcript files ("YYYY-MM-DD.jsonl") dated more than 31 days back.
// Blocking: run on the blocking pool.
#include <cstdint>
#include <filesystem>
#include <string>

namespace qv::engine {

inline constexpr std::int64_t kTranscriptRetentionMs = 2'678'400'000;

// "YYYY-MM-DD.jsonl" of the UTC calendar date of the Unix ms.
[[nodiscard]] std::string transcript_file_name(std::int64_t unix_ms);

// Removes each file of `folder` whose name is exactly 16 bytes, ends in ".jsonl" and
// sorts before the name of now − 31 days; that date itself and all other names stay.
// The number removed; an unreadable folder removes nothing.
[[nodiscard]] std::uint64_t prune_transcripts(const std::filesystem::path& folder, std::int64_t now_ms);

}  // namespace qv::engine
