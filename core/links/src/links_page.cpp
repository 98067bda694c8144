#include "qv/core/links/links_page.hpp"

#include <array>
#include <set>

#include "qv/core/links/link_text.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/civil.hpp"

namespace qv::links {
namespace {

bool has_white_space(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar d = decode_char(text, at);
    if (is_white_space(d.value)) return true;
    at += d.size;
  }
  return false;
}

std::string_view without_leading_ats(std::string_view text) {
  while (text.starts_with('@')) text.remove_prefix(1);
  return text;
}

const ConnectedAccount* first_account(const std::vector<ConnectedAccount>& accounts, std::string_view platform) {
  for (const ConnectedAccount& a : accounts) {
    if (a.platform == platform) return &a;
  }
  return nullptr;
}

using Member = std::optional<std::string> settings::CreatorLinks::*;
using PageMember = std::optional<std::string> LinksPage::*;

struct PlatformLink {
  std::string_view platform;
  Member stored;
  PageMember shown;
  bool account_fallback;
};

constexpr std::array<PlatformLink, 9> kPlatformLinks{{
    {"twitch", &settings::CreatorLinks::twitch, &LinksPage::twitch, true},
    {"youtube", &settings::CreatorLinks::youtube, &LinksPage::youtube, true},
    {"kick", &settings::CreatorLinks::kick, &LinksPage::kick, true},
    {"facebook", &settings::CreatorLinks::facebook, &LinksPage::facebook, false},
    {"discord", &settings::CreatorLinks::discord, &LinksPage::discord, false},
    {"instagram", &settings::CreatorLinks::instagram, &LinksPage::instagram, false},
    {"x", &settings::CreatorLinks::x, &LinksPage::x, false},
    {"tiktok", &settings::CreatorLinks::tiktok, &LinksPage::tiktok, false},
    {"website", &settings::CreatorLinks::website, &LinksPage::website, false},
}};

constexpr std::array<std::string_view, 4> kAccountPlatforms{"twitch", "youtube", "kick", "facebook"};

std::optional<std::string> channel_name(const std::vector<ConnectedAccount>& accounts) {
  for (const std::string_view platform : kAccountPlatforms) {
    const ConnectedAccount* a = first_account(accounts, platform);
    if (a == nullptr) continue;
    if (const std::string_view name = trim_unicode_ws(a->display_name); !name.empty()) return std::string(name);
    if (const std::string_view login = trim_unicode_ws(a->login); !login.empty()) return std::string(login);
  }
  return std::nullopt;
}

std::string two_digits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::optional<std::string> creator_channel_link(std::string_view platform, std::string_view handle,
                                                std::string_view channel_id) {
  handle = trim_unicode_ws(handle);
  channel_id = trim_unicode_ws(channel_id);
  if (platform == "twitch" || platform == "kick") {
    const std::string_view rest = without_leading_ats(handle);
    if (rest.empty() || has_white_space(rest)) return std::nullopt;
    return platform == "twitch" ? "twitch.tv/" + ascii_lower(rest) : "kick.com/" + std::string(rest);
  }
  if (platform == "youtube") {
    if (handle.size() >= 2 && handle.starts_with('@') && !has_white_space(handle)) {
      return "youtube.com/" + std::string(handle);
    }
    if (channel_id.empty() || has_white_space(channel_id)) return std::nullopt;
    return "youtube.com/channel/" + std::string(channel_id);
  }
  return std::nullopt;
}

LinksPage resolve_creator_links(const settings::CreatorLinks& links, const std::vector<ConnectedAccount>& accounts,
                                std::optional<std::int64_t> next_stream_at) {
  LinksPage page;
  for (const PlatformLink& p : kPlatformLinks) {
    const std::optional<std::string>& stored = links.*(p.stored);
    std::optional<std::string> link = stored ? normalize_creator_link(p.platform, *stored) : std::nullopt;
    if (!link && p.account_fallback) {
      if (const ConnectedAccount* a = first_account(accounts, p.platform)) {
        link = parse_creator_link(p.platform, a->login, a->channel_id);
      }
    }
    page.*(p.shown) = std::move(link);
  }

  for (const settings::CustomLink& c : links.custom) {
    std::optional<std::string> link = normalize_creator_link("website", c.value);
    const std::string_view label = trim_unicode_ws(c.label);
    if (!link || label.empty()) continue;
    page.custom.push_back({std::string(label), std::move(*link)});
  }

  std::set<std::string> seen;
  for (const PlatformLink& p : kPlatformLinks) {
    const std::optional<std::string>& link = page.*(p.shown);
    if (link && seen.insert(link_dedupe_key(*link)).second) page.socials.push_back(*link);
  }
  for (const settings::CustomLink& c : page.custom) {
    // The label is part of the key, so a custom link may repeat a platform link.
    if (seen.insert(to_lower(c.label) + ": " + link_dedupe_key(c.value)).second) {
      page.socials.push_back(c.label + ": " + c.value);
    }
  }

  page.channel_name = channel_name(accounts);
  if (next_stream_at) {
    page.next_stream = next_stream_text(*next_stream_at);
  } else if (links.schedule_text) {
    if (const std::string_view text = trim_unicode_ws(*links.schedule_text); !text.empty()) {
      page.next_stream = std::string(text);
    }
  }
  page.next_stream_at = next_stream_at;
  return page;
}

std::string link_dedupe_key(std::string_view link) {
  std::string key;
  std::string_view rest = link;
  if (const auto scheme = url_scheme(link)) {
    key = to_lower(*scheme) + "://";
    rest = link.substr(scheme->size() + 3);
  }
  const std::size_t cut = rest.find_first_of("#/?");
  if (cut == std::string_view::npos) return key + to_lower(rest);
  return key + to_lower(rest.substr(0, cut)) + std::string(rest.substr(cut));
}

std::string next_stream_text(std::int64_t ms) {
  static constexpr std::array<std::string_view, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
  const std::int64_t seconds = floor_div(ms, 1000);
  const std::int64_t day = floor_div(seconds, 86'400);
  const std::int64_t second_of_day = floor_mod(seconds, 86'400);
  const unsigned weekday = weekday_from_days(day);
  const std::int64_t hour = second_of_day / 3600;
  const std::int64_t shown_hour = hour % 12 == 0 ? 12 : hour % 12;
  const std::int64_t minutes = (second_of_day % 3600) / 60;
  const std::string_view half = second_of_day < 43'200 ? "AM" : "PM";

  std::string out(kWeekdays[weekday]);
  out += ", " + std::to_string(shown_hour);
  if (minutes >= 1) out += ":" + two_digits(minutes);
  out += " ";
  out += half;
  out += " UTC";
  return out;
}

}  // namespace qv::links
