#include "qv/core/engage/ban_list_rules.hpp"

#include <algorithm>

#include "qv/core/moderation/matching_text.hpp"
#include "qv/text/ascii_case.hpp"

namespace qv::engage {

namespace {

bool same_person(const bot::BanEntry& listed, const bot::BanEntry& entry) {
  if (listed.platform != entry.platform) return false;
  const bool same_login_without_id = !listed.user_id && ascii_iequal(listed.login, entry.login);
  if (!entry.user_id) return ascii_iequal(listed.login, entry.login);
  return same_login_without_id || listed.user_id == entry.user_id;
}

}  // namespace

void ban_list_add(bot::BanList& list, bot::BanEntry entry) {
  if (std::ranges::any_of(list.entries, [&](const bot::BanEntry& e) { return same_person(e, entry); })) return;
  list.entries.push_back(std::move(entry));
}

bool ban_list_remove(bot::BanList& list, Platform platform, std::string_view user_id) {
  const auto removed = std::erase_if(list.entries, [&](const bot::BanEntry& e) {
    return e.platform == platform && e.user_id && *e.user_id == user_id;
  });
  return removed > 0;
}

const bot::BanEntry* ban_list_find(const bot::BanList& list, const Actor& author) {
  const std::string key = moderation::lookalike_skeleton(author.login ? *author.login : author.display_name);
  const bool by_name = list.match_names && !key.empty();
  for (const bot::BanEntry& e : list.entries) {
    if (e.platform == author.platform) {
      if (author.id && e.user_id && *author.id == *e.user_id) return &e;
      continue;
    }
    const bool linked = author.id && std::ranges::any_of(e.linked, [&](const bot::LinkedAccount& a) {
                          return a.platform == author.platform && a.user_id == *author.id;
                        });
    if (linked || (by_name && moderation::lookalike_skeleton(e.login) == key)) return &e;
  }
  return nullptr;
}

}  // namespace qv::engage
