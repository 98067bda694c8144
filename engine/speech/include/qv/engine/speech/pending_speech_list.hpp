#pragma once
// The list of texts waiting for a moderator's approval, as the API answers it and as the
// "tts_pending" frame carries it. Runtime tasks; the store read runs on the blocking pool.
#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/chat/pending_speech.hpp"

namespace qv::engine {

// {amount, event_id, id, name, platform, received_at, text}: a missing platform reads
// "quorvel", a missing name "Someone", a missing amount null.
[[nodiscard]] json::Value pending_item_value(const store::PendingSpeech& item);

// The waiting items as a JSON array, oldest first, at most 500.
[[nodiscard]] boost::asio::awaitable<Result<json::Value, EngineError>> tts_pending(Engine engine);

// Sends the list to the live clients as the unnumbered "tts_pending" frame. A failed
// read sends nothing and logs nothing; the next change sends a fresh list.
[[nodiscard]] boost::asio::awaitable<void> publish_tts_pending(Engine engine);

}  // namespace qv::engine
