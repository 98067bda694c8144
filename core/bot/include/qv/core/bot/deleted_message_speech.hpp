#pragma once
// Silencing alerts whose chat message a moderator deleted: the alerts keep their place
// and still play, only their speech goes. Pure; any thread.
#include <cstddef>
#include <string_view>
#include <vector>

#include "qv/core/alerts/rendered_alert.hpp"

namespace qv::bot {

// Clears `tts_text` and `tts_audio` of every waiting alert whose `event_id` is exactly
// `message_id`; gives how many of them had speech before. The playing alert is not
// part of `waiting` and so is never touched.
[[nodiscard]] std::size_t clear_deleted_message(std::vector<alerts::RenderedAlert>& waiting,
                                                std::string_view message_id);

}  // namespace qv::bot
