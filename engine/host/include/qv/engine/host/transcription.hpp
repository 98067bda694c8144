#pragma once
// A clip transcription: the options it runs with and the timed text it answers. Plain values; any thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace qv::engine {

struct TranscribeOptions {
  std::string model_path;
  std::string language = "auto";
  // Set by the caller to stop a running transcription.
  std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
  bool translate = false;
};

struct TranscriptSegment {
  std::string text;
  std::uint64_t start_ms = 0;  // from the start of the samples
  std::uint64_t end_ms = 0;

  friend bool operator==(const TranscriptSegment&, const TranscriptSegment&) = default;
};

}  // namespace qv::engine
