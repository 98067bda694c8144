#include "qv/engine/features/prune_task.hpp"

#include <utility>

#include "qv/engine/features/transcript_prune.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/store/media/media_library.hpp"

namespace qv::engine {

namespace {

constexpr std::string_view kLogTarget = "quorvel_engine";

void append(std::vector<std::string>& to, std::vector<std::string> from) {
  for (auto& id : from) to.push_back(std::move(id));
}

}  // namespace

std::vector<std::string> alert_queue_tts_audio(const alerts::AlertQueue& queue) {
  std::vector<std::string> ids;
  if (queue.playing && queue.playing->alert.tts_audio) ids.push_back(*queue.playing->alert.tts_audio);
  for (const auto& w : queue.waiting) {
    if (w.alert.tts_audio) ids.push_back(*w.alert.tts_audio);
  }
  return ids;
}

boost::asio::awaitable<void> prune_pass(const PruneDeps& deps) {
  const std::uint32_t stored_days = deps.keep_chat_days ? deps.keep_chat_days() : 1;
  const std::uint32_t days = stored_days == 0 ? 1 : stored_days;

  auto chat_job = [db = deps.db, days, now = deps.clock->now_ms()]() { return store::prune_chat(*db, days, now); };
  auto chat = co_await run_blocking(std::move(chat_job));
  if (!chat) {
    log::warn(kLogTarget, "couldn't prune old chat", {{"err", chat.error().text()}});
  } else if (*chat > 0) {
    log::info(kLogTarget, "pruned old chat", {{"removed", *chat}});
  }

  std::vector<std::string> keep;
  if (deps.voice_preview_media_ids) append(keep, deps.voice_preview_media_ids());
  if (deps.chat_tts_audio_ids) append(keep, deps.chat_tts_audio_ids());
  if (deps.alert_tts_audio) append(keep, co_await deps.alert_tts_audio());

  const std::int64_t cutoff = deps.clock->now_ms() - kSpeechAudioRetentionMs;
  auto speech_job = [db = deps.db, cutoff, keep = std::move(keep)]() {
    return store::prune_speech_media(*db, cutoff, keep);
  };
  auto speech = co_await run_blocking(std::move(speech_job));
  if (!speech) {
    log::warn(kLogTarget, "couldn't prune old tts audio", {{"err", speech.error().text()}});
  } else if (*speech > 0) {
    log::info(kLogTarget, "pruned old tts audio", {{"removed", *speech}});
  }

  auto folder = deps.data_folder ? deps.data_folder() : std::nullopt;
  if (!folder) co_return;
  auto transcripts_job = [dir = *folder / "transcripts", now = deps.clock->now_ms()]() {
    return prune_transcripts(dir, now);
  };
  // A failed job is dropped without a log.
  auto removed = co_await rt::run_blocking(std::move(transcripts_job));
  if (removed && *removed > 0) log::info(kLogTarget, "pruned old transcripts", {{"removed", *removed}});
}

boost::asio::awaitable<void> prune_task(PruneDeps deps) {
  for (;;) {
    co_await prune_pass(deps);
    co_await deps.pause(kPrunePause);
  }
}

}  // namespace qv::engine
