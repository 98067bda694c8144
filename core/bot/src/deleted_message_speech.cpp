#include "qv/core/bot/deleted_message_speech.hpp"

namespace qv::bot {

std::size_t clear_deleted_message(std::vector<alerts::RenderedAlert>& waiting, std::string_view message_id) {
  std::size_t silenced = 0;
  for (alerts::RenderedAlert& alert : waiting) {
    if (alert.event_id != message_id) continue;
    if (alert.tts_text || alert.tts_audio) ++silenced;
    alert.tts_text.reset();
    alert.tts_audio.reset();
  }
  return silenced;
}

}  // namespace qv::bot
