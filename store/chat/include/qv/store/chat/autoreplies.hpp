#pragma once
// Auto-replies in the user's order (the first match wins) and the ban list document.
// Writes are one write transaction each; reads run on a reader. Blocking; any thread
// (normally the blocking pool).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/auto_reply.hpp"
#include "qv/core/bot/ban_list.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::string_view kAutoReplyIdText = "an auto-reply needs an id";
inline constexpr std::string_view kAutoReplyOrderText =
    "ids: list every auto-reply exactly once (the list changed; reload it).";

// Position order, then the order first stored.
[[nodiscard]] Result<std::vector<bot::AutoReply>, StoreError> autoreplies(Db& db);
// Creates the auto-reply at the end of the list or replaces it in place.
[[nodiscard]] Result<void, StoreError> save_autoreply(Db& db, const bot::AutoReply& reply);
// NotFound("auto-reply") when no auto-reply has that id.
[[nodiscard]] Result<void, StoreError> delete_autoreply(Db& db, std::string_view id);
// `ids` must name every stored auto-reply exactly once; they are renumbered 0, 1, 2 ...
[[nodiscard]] Result<void, StoreError> reorder_autoreplies(Db& db, const std::vector<std::string>& ids);

// The stored "ban_list" text, if any.
[[nodiscard]] Result<std::optional<std::string>, StoreError> ban_list_setting(Connection& conn);
// An empty list when nothing is stored; Json when the stored document doesn't read.
[[nodiscard]] Result<bot::BanList, StoreError> load_ban_list(Db& db);
[[nodiscard]] Result<void, StoreError> save_ban_list(Db& db, const bot::BanList& list);

}  // namespace qv::store
