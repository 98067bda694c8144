#pragma once
// The old-data pruning task: old chat events, speech audio nothing uses any more, and
// old transcript files; once at start, then every six hours. Errors are only logged and
// never end the task. Runs on the runtime; store and file work go to the blocking pool.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/alerts/alert_queue.hpp"
#include "qv/engine/features/task_pause.hpp"
#include "qv/store/db.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {

inline constexpr std::chrono::milliseconds kPrunePause{21'600'000};
inline constexpr std::int64_t kSpeechAudioRetentionMs = 3'600'000;

struct PruneDeps {
  std::shared_ptr<store::Db> db;
  // `keep_chat_days` of the app settings, read at the start of every pass.
  std::function<std::uint32_t()> keep_chat_days;
  // Media ids still in use by speech: voice previews, recent chat speech, then the
  // alert queue (the engine takes the queue's lock only while it copies them).
  std::function<std::vector<std::string>()> voice_preview_media_ids;
  std::function<std::vector<std::string>()> chat_tts_audio_ids;
  std::function<boost::asio::awaitable<std::vector<std::string>>()> alert_tts_audio;
  // The data folder, none while it is not known yet.
  std::function<std::optional<std::filesystem::path>()> data_folder;
  const Clock* clock = &real_clock();
  TaskPause pause = timer_pause();
};

// The speech audio of the playing alert, then of each waiting alert in queue order.
[[nodiscard]] std::vector<std::string> alert_queue_tts_audio(const alerts::AlertQueue& queue);

// One pass: chat, speech audio, transcripts. `deps` must outlive the call.
boost::asio::awaitable<void> prune_pass(const PruneDeps& deps);
// Passes forever, pausing kPrunePause after each.
boost::asio::awaitable<void> prune_task(PruneDeps deps);

}  // namespace qv::engine
