#pragma once
// Who did something on a platform, with the chat badges shown beside their name.
// Plain values; any thread.
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/events/roles.hpp"
#include "qv/json/read.hpp"

namespace qv {

struct Badge {
  std::string set;
  std::string version;
  std::optional<std::string> title;
  std::optional<std::string> image_url;

  friend bool operator==(const Badge&, const Badge&) = default;
};
QV_JSON_RECORD(Badge, field("set", &Self::set), field("version", &Self::version), field("title", &Self::title),
               field("image_url", &Self::image_url))

struct Actor {
  Platform platform = Platform::Twitch;
  std::optional<std::string> id;
  std::optional<std::string> login;
  std::string display_name;
  std::optional<std::string> avatar_url;
  std::optional<std::string> color;
  RoleFlags roles = 0;
  std::vector<Badge> badges;
  bool anonymous = false;

  // The actor connectors use for events without a user.
  [[nodiscard]] static Actor anonymous_on(Platform p);

  friend bool operator==(const Actor&, const Actor&) = default;
};
QV_JSON_RECORD(Actor, field("platform", &Self::platform), field("id", &Self::id), field("login", &Self::login),
               field("display_name", &Self::display_name), field("avatar_url", &Self::avatar_url),
               field("color", &Self::color), field("roles", &Self::roles, defaulted),
               field("badges", &Self::badges, defaulted), field("anonymous", &Self::anonymous, defaulted))

// The value-tree form (members in key order), as pinned messages and frames carry it.
[[nodiscard]] json::Value serialize_actor_value(const Actor& a);
// Appends the compact text form: the nine members in declared order.
void write_actor_compact(std::string& out, const Actor& a);

}  // namespace qv
