#pragma once
// Speech waiting for a moderator's approval (tts_pending), kept across restarts. Each
// item carries its own platform, name and amount, since its event may never have been
// stored or may have been pruned. Blocking; any thread (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/sql_value.hpp"

namespace qv::store {

struct PendingSpeech {
  std::string id;
  std::string event_id;
  std::string text;
  std::int64_t created_at = 0;
  std::optional<std::string> platform;  // the platform key
  std::optional<std::string> name;
  std::optional<std::string> amount;  // display text; none when nothing was paid
  friend bool operator==(const PendingSpeech&, const PendingSpeech&) = default;
};

// Reads "id, event_id, text, created_at, platform, name, amount".
[[nodiscard]] Result<PendingSpeech, StoreError> read_pending_speech(const Row& row);

// Replaces a stored item with the same id whole.
[[nodiscard]] Result<void, StoreError> save_pending_speech(Db& db, const PendingSpeech& item);
// Removes the item and gives it back; none when it was already gone.
[[nodiscard]] Result<std::optional<PendingSpeech>, StoreError> take_pending_speech(Db& db, std::string_view id);
// Removes the items of that user's stored chat messages on that platform.
[[nodiscard]] Result<std::uint64_t, StoreError> drop_pending_speech_of_user(Db& db, Platform platform,
                                                                            std::string_view user_id);
[[nodiscard]] Result<std::uint64_t, StoreError> drop_pending_speech_of_event(Db& db, std::string_view event_id);
// Items whose event is a stored chat message.
[[nodiscard]] Result<std::uint64_t, StoreError> pending_chat_speech_count(Db& db);
// Oldest first, at most 500.
[[nodiscard]] Result<std::vector<PendingSpeech>, StoreError> pending_speech_list(Db& db);
[[nodiscard]] Result<std::optional<PendingSpeech>, StoreError> pending_speech_item(Db& db, std::string_view id);

}  // namespace qv::store
