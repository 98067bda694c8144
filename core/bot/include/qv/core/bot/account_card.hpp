#pragma once
// The signed-in account shown on a platform's status: who it is and where its channel
// lives. Plain value; any thread.
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::bot {

struct AccountCard {
  std::string name;  // the account's display name
  std::optional<std::string> avatar_url;
  std::string login;
  std::optional<std::string> url;  // the channel link, when one can be made

  friend bool operator==(const AccountCard&, const AccountCard&) = default;
};
QV_JSON_RECORD(AccountCard,
               field("name", &Self::name),
               field("avatar_url", &Self::avatar_url),
               field("login", &Self::login),
               field("url", &Self::url))

}  // namespace qv::bot
