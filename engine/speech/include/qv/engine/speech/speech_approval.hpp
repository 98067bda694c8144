#pragma once
// Settling a text that waits for approval. Rejecting removes it unspoken. Approving a
// chat message's text puts it through the chat TTS queue (so a stop of chat speech still
// catches it) and sends the "tts" frame when it may still speak; any other text (an
// alert's, or one whose event is gone) is spoken at once with the cloud voices.
// Runtime tasks; several may run at once, and of two for one item exactly one gets it.
#include <boost/asio/awaitable.hpp>
#include <string>
#include <string_view>

#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

inline constexpr std::string_view kPendingTtsThing = "TTS message";
inline constexpr std::string_view kChatTtsOffMessage = "Chat TTS is paused, muted, or turned off.";
inline constexpr std::string_view kCleanupRetryingMessage = "Pending TTS cleanup is still retrying after moderation.";

// NotFound "TTS message" for an id that isn't waiting (or that another request took);
// Conflict when chat speech is off or the author's moderated texts still wait for
// removal; Store / Internal when the store fails before the item was taken.
[[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> resolve_pending_tts(Engine engine, std::string id,
                                                                                    bool approve);

}  // namespace qv::engine
