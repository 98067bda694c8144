#pragma once
// The frames chat speech sends, and the quiet deletion of speech audio. Runtime tasks.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "qv/engine/engine.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/json/value.hpp"
#include "qv/store/media/media_library.hpp"

namespace qv::engine::speech_frames {

// The numbered "tts" frame: {audio, id, text}, audio null when no speech came out.
[[nodiscard]] inline LiveFrame tts_frame(std::uint64_t seq, const std::string& id, const std::string& text,
                                         const std::optional<std::string>& audio) {
  json::Object data;
  data.emplace("audio", audio ? json::Value(*audio) : json::Value(nullptr));
  data.emplace("id", json::Value(id));
  data.emplace("text", json::Value(text));
  return LiveFrame{target::All{}, frame(seq, "tts", json::Value(std::move(data))), seq};
}

// A failed deletion leaves the entry; old-audio pruning gets it later.
[[nodiscard]] inline boost::asio::awaitable<void> delete_media_quietly(Engine engine, std::string media_id) {
  auto job = [id = std::move(media_id)](store::Db& db) { return store::delete_media(db, id); };
  (void)co_await engine.with_db(std::move(job));
}

}  // namespace qv::engine::speech_frames
