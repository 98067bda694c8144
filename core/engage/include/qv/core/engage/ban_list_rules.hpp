#pragma once
// The streamer's own ban list: adding a person once, removing by platform id, and
// recognising a listed person again, also on another platform, under a linked account
// or a look-alike name. Pure; the engine state serialises changes.
#include <optional>
#include <string_view>

#include "qv/core/bot/ban_list.hpp"
#include "qv/core/events/actor.hpp"

namespace qv::engage {

// Appends the entry unless the same person is already listed on that platform.
void ban_list_add(bot::BanList& list, bot::BanEntry entry);

// Removes every entry of that platform with that user id; whether any went.
bool ban_list_remove(bot::BanList& list, Platform platform, std::string_view user_id);

// The first entry that catches the chat author, in list order.
[[nodiscard]] const bot::BanEntry* ban_list_find(const bot::BanList& list, const Actor& author);

}  // namespace qv::engage
