#pragma once
// One creator of the store's catalogue as the answers carry it. Written into a
// value tree with every member; a link the creator does not give is null. Plain
// data; any thread.
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::community {

struct StoreCreatorLinks {
  std::optional<std::string> website;
  std::optional<std::string> twitch;
  std::optional<std::string> youtube;
  std::optional<std::string> github;

  friend bool operator==(const StoreCreatorLinks&, const StoreCreatorLinks&) = default;
};
QV_JSON_RECORD(StoreCreatorLinks,
               field("website", &Self::website),
               field("twitch", &Self::twitch),
               field("youtube", &Self::youtube),
               field("github", &Self::github))

struct StoreCreator {
  std::string id;  // what items name in `creator_id`
  std::string name;
  std::string handle;
  std::string bio;
  bool verified = false;
  StoreCreatorLinks links;

  friend bool operator==(const StoreCreator&, const StoreCreator&) = default;
};
QV_JSON_RECORD(StoreCreator,
               field("id", &Self::id),
               field("name", &Self::name),
               field("handle", &Self::handle),
               field("bio", &Self::bio),
               field("verified", &Self::verified),
               field("links", &Self::links))

}  // namespace qv::community
