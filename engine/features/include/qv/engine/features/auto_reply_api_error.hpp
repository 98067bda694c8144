#pragma once
// The API's answer to a failed auto-reply check: pattern problems are 422 and an
// over-long reply 413, each with its own code and hint; the rest is 400 "invalid".
// Pure; any thread.
#include "qv/core/chat/autoreply.hpp"
#include "qv/errors/engine_error.hpp"

namespace qv::engine {

[[nodiscard]] EngineError auto_reply_api_error(const chat::AutoReplyError& error);

}  // namespace qv::engine
