#pragma once
// The body of a key creation. Unknown members are ignored; a scope name outside the six
// is a reading error. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/bot/api_scope.hpp"
#include "qv/json/read.hpp"

namespace qv::server {

struct ApiKeyCreate {
  std::string name;
  std::vector<bot::ApiScope> scopes;
  std::optional<std::int64_t> expires_at;  // ms since the Unix epoch; none: never expires
};
QV_JSON_RECORD(ApiKeyCreate, field("name", &Self::name), field("scopes", &Self::scopes),
               field("expires_at", &Self::expires_at))

}  // namespace qv::server
