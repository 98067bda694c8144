#pragma once
// Who made a call with an accepted API key; handed to the route handlers. A plain value.
#include <string>
#include <vector>

#include "qv/server/auth/path_scopes.hpp"

namespace qv::server {

struct ApiKeyPrincipal {
  std::string id;
  // The name the user gave the key.
  std::string name;
  std::vector<ApiKeyScope> scopes;
  friend bool operator==(const ApiKeyPrincipal&, const ApiKeyPrincipal&) = default;
};

}  // namespace qv::server
