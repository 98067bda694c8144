#pragma once
// The engine's API key lookup and audit trail in the form the authentication layer of
// /api/v1 takes them. Any runtime thread.
#include <optional>
#include <string>
#include <vector>

#include "qv/engine/engine.hpp"
#include "qv/server/auth/http_layers.hpp"

namespace qv::server {

// A lookup that fails counts as no key; the failure is logged.
[[nodiscard]] ApiKeyServices engine_api_key_services(engine::Engine engine);

// The scopes a key stores, as the path scopes know them; names this build doesn't know
// open nothing and are left out.
[[nodiscard]] std::vector<ApiKeyScope> scopes_from_names(const std::vector<std::string>& names);

}  // namespace qv::server
