#include "qv/engine/speech/speech_cleanup.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "qv/engine/frames/notice.hpp"
#include "qv/engine/speech/chat_speech.hpp"
#include "qv/engine/speech/chat_tts_control.hpp"
#include "qv/engine/speech/pending_speech_list.hpp"
#include "qv/log.hpp"
#include "qv/store/chat/pending_speech.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::tts";

boost::asio::awaitable<Result<std::uint64_t, EngineError>> drop_items(Engine engine, Platform platform,
                                                                      std::string user_id) {
  auto job = [platform, user_id = std::move(user_id)](store::Db& db) {
    return store::drop_pending_speech_of_user(db, platform, user_id);
  };
  return engine.with_db(std::move(job));
}

// After a deletion that worked: the viewer may be approved again, and the clients see
// the shorter list.
boost::asio::awaitable<void> unblock(Engine engine, Platform platform, std::string user_id, std::uint64_t dropped) {
  ChatSpeech::of(engine)->cleanup_blocked.lock()->erase({platform, std::move(user_id)});
  if (dropped >= 1) co_await publish_tts_pending(engine);
}

}  // namespace

boost::asio::awaitable<void> drop_pending_tts_for_user(Engine engine, Platform platform, std::string user_id) {
  if (user_id.empty()) co_return;
  auto dropped = co_await drop_items(engine, platform, user_id);
  if (dropped) {
    co_await unblock(engine, platform, std::move(user_id), *dropped);
    co_return;
  }

  const std::string error = dropped.error().text();
  log::warn(kLogTarget, "couldn't drop pending chat TTS items for moderated user",
            {{"platform", platform_name(platform)}, {"user_id", user_id}, {"error", error}});
  ChatSpeech::of(engine)->cleanup_blocked.lock()->insert({platform, user_id});
  Notice notice;
  notice.level = NoticeLevel::Warn;
  notice.message = std::string(kCleanupFailedNotice);
  notice.detail = std::string(kCleanupFailedDetail);
  engine.publish_text(notice.to_frame());
  engine.spawn(retry_pending_tts_cleanup(engine, platform, std::move(user_id)));
}

boost::asio::awaitable<void> retry_pending_tts_cleanup(Engine engine, Platform platform, std::string user_id) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
  for (int attempt = 0; attempt < kCleanupRetries; ++attempt) {
    timer.expires_after(kCleanupRetryDelay);
    co_await timer.async_wait(boost::asio::use_awaitable);
    auto dropped = co_await drop_items(engine, platform, user_id);
    if (!dropped) continue;
    co_await unblock(engine, platform, std::move(user_id), *dropped);
    co_return;
  }
}

void EngineChatSpeechCleanup::stop_user_chat_tts(Platform platform, std::string_view user_id) {
  if (auto engine = engine_.upgrade()) engine::stop_user_chat_tts(*engine, platform, user_id);
}

boost::asio::awaitable<void> EngineChatSpeechCleanup::drop_pending_tts_for_user(Platform platform,
                                                                                std::string user_id) {
  std::optional<Engine> engine = engine_.upgrade();
  if (!engine) co_return;
  co_await engine::drop_pending_tts_for_user(std::move(*engine), platform, std::move(user_id));
}

}  // namespace qv::engine
