#pragma once
// The routes that manage local API keys, all kept to the person at this computer:
//   GET    /api-keys       the keys (never their text) and the newest 100 request-log rows
//   POST   /api-keys       a new key; its text is in this answer only
//   DELETE /api-keys/{id}  revokes the key and closes the live sockets opened with it
// Paths are relative to /api/v1. Handlers run on the async runtime.
#include "qv/engine/engine.hpp"
#include "qv/server/routes/router_assembly.hpp"

namespace qv::server {

// The key-management family, for ApiRoutes::main.
[[nodiscard]] RouteFamily api_key_routes(engine::Engine engine);

}  // namespace qv::server
