#include "qv/engine/features/transcript_prune.hpp"

#include <cstdio>
#include <limits>
#include <system_error>

#include "qv/time/civil.hpp"
#include "saturating.hpp"

namespace qv::engine {

namespace {

constexpr std::size_t kNameBytes = 16;

bool looks_like_transcript(const std::string& name) {
  if (name.size() != kNameBytes || !name.ends_with(".jsonl")) return false;
  for (std::size_t i = 0; i < 10; ++i) {
    const char c = name[i];
    const bool dash = i == 4 || i == 7;
    if (dash ? c != '-' : (c < '0' || c > '9')) return false;
  }
  return true;
}

}  // namespace

std::string transcript_file_name(std::int64_t unix_ms) {
  const auto date = civil_from_days(floor_div(unix_ms, 86'400'000));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u.jsonl", static_cast<long long>(date.year), date.month, date.day);
  return buf;
}

std::uint64_t prune_transcripts(const std::filesystem::path& folder, std::int64_t now_ms) {
  const std::string cutoff = transcript_file_name(saturating_sub(now_ms, kTranscriptRetentionMs));
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return 0;
  std::uint64_t removed = 0;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (!looks_like_transcript(name) || !(name < cutoff)) continue;
    std::error_code rm;
    if (std::filesystem::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

}  // namespace qv::engine
