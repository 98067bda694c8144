#pragma once
// The signed-in Facebook Page (secret-store entry "facebook-page"), and the reader of
// the Page list a Facebook sign-in brings. Plain value; any thread.
#include <optional>
#include <string>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::cloud {

struct Page {
  std::string id;
  std::string name;
  // A secret: never logged or shown.
  std::string access_token;
  std::optional<std::string> avatar_url;

  friend bool operator==(const Page&, const Page&) = default;
};
QV_JSON_RECORD(Page,
    field("id", &Self::id),
    field("name", &Self::name),
    field("access_token", &Self::access_token),
    field("avatar_url", &Self::avatar_url))

// The usable Pages of a sign-in's array, in order: objects whose `id` and
// `access_token` are non-empty texts; every other element is skipped. A missing name
// reads "Page"; only a text beginning "https://" is kept as the avatar.
[[nodiscard]] std::vector<Page> pages_from_json(const json::Value& array);

}  // namespace qv::cloud
