#include "qv/engine/commands/stream_markers.hpp"

#include <memory>

#include "live_since_read.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/host/studio_host.hpp"
#include "qv/log.hpp"
#include "qv/store/events/markers.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engine {

namespace asio = boost::asio;

namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::markers";

asio::awaitable<void> chapter_task(std::shared_ptr<StudioHost> host, std::string label) {
  auto added = co_await host->add_chapter(std::move(label));
  if (!added) log::warn(kLogTarget, "couldn't add a recording chapter", {{"err", added.error()}});
}

}  // namespace

std::string chapter_label(std::string_view label) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < label.size() && chars < kChapterLabelChars;) {
    const DecodedChar c = decode_char(label, i);
    if (!is_control(c.value)) {
      out.append(label.substr(i, c.size));
      ++chars;
    }
    i += c.size;
  }
  return out;
}

void record_chapter(const Engine& engine, std::string label) {
  // Without a Studio (the server build) there is no recording to mark.
  auto host = engine.studio_host();
  if (!host) return;
  engine.spawn(chapter_task(std::move(*host), std::move(label)));
}

asio::awaitable<Result<studio::StreamMarker, EngineError>> add_marker(Engine engine, studio::MarkerKind kind,
                                                                      std::string label,
                                                                      std::optional<Platform> platform, bool clip) {
  const std::optional<std::int64_t> started_at = commands_detail::live_since(engine);
  // Named before the wait: GCC 12 mishandles capturing temporaries inside co_await.
  auto job = [kind, label, platform, started_at, clip](store::Db& db) {
    return store::add_marker(db, kind, label, platform, started_at, clip);
  };
  auto stored = co_await engine.with_db(std::move(job));
  if (!stored) co_return fail(std::move(stored.error()));
  engine.broadcast(frame(std::nullopt, "marker", *stored));
  record_chapter(engine, chapter_label(label));
  co_return std::move(*stored);
}

}  // namespace qv::engine
