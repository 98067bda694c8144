#include "qv/core/bot/saved_state.hpp"

namespace qv::bot {

Result<SavedBotRecords, StoreError> load_saved_bot_records(const SavedBotTexts& texts) {
  SavedBotRecords out;
  out.settings = QV_TRY(read_stored_document(texts.engine, settings::EngineSettings{}));
  out.filters = QV_TRY(read_stored_document(texts.filter, FilterConfig{}));
  out.tts = QV_TRY(read_stored_document(texts.tts, TtsPolicy{}));
  out.commands = QV_TRY(read_stored_rows<Command>(texts.commands));
  out.timers = QV_TRY(read_stored_rows<Timer>(texts.timers));
  out.ban_list = QV_TRY(read_stored_document(texts.ban_list, BanList{}));
  out.panic = QV_TRY(read_stored_document(texts.panic, PanicConfig{}));
  out.goals = QV_TRY(read_stored_rows<Goal>(texts.goals));
  out.loyalty = QV_TRY(read_stored_document(texts.loyalty, LoyaltyConfig{}));
  out.welcome = QV_TRY(read_stored_document(texts.welcome, WelcomeConfig{}));
  return out;
}

}  // namespace qv::bot
