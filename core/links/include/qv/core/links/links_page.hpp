#pragma once
// The ready form of the creator's links that overlays and the web interface show: one
// canonical link per platform (the connected account's channel when nothing usable is
// stored), usable custom links, a de-duplicated "socials" list, the channel's name and
// a line about the next stream. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/settings/creator_links.hpp"

namespace qv::links {

using LinksPage = settings::ResolvedLinks;

// A connected platform account as the page reads it.
struct ConnectedAccount {
  std::string platform;  // "twitch", "youtube", "kick" or "facebook"
  std::string display_name;
  std::string login;
  std::string channel_id;
  friend bool operator==(const ConnectedAccount&, const ConnectedAccount&) = default;
};

// The channel link of a connected account from its handle or channel id, without a
// scheme: twitch.tv/<handle>, kick.com/<handle>, youtube.com/@handle or
// youtube.com/channel/<id>. None for other platforms or unusable values.
[[nodiscard]] std::optional<std::string> creator_channel_link(std::string_view platform, std::string_view handle,
                                                              std::string_view channel_id);
[[nodiscard]] inline std::optional<std::string> parse_creator_link(std::string_view platform, std::string_view login,
                                                                   std::string_view channel_id) {
  return creator_channel_link(platform, login, channel_id);
}

[[nodiscard]] LinksPage resolve_creator_links(const settings::CreatorLinks& links,
                                              const std::vector<ConnectedAccount>& accounts,
                                              std::optional<std::int64_t> next_stream_at);

// Two links with the same key are the same link: scheme and host compared without case,
// the path as it stands.
[[nodiscard]] std::string link_dedupe_key(std::string_view link);

// "Tuesday, 10:13 PM UTC" or "Tuesday, 10 PM UTC" on the hour.
[[nodiscard]] std::string next_stream_text(std::int64_t ms);

}  // namespace qv::links
