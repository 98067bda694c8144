#pragma once
// Assembly of the local server's router. Each route family registers its routes from
// its own file; the assembly fixes their order, their body limits and the layers around
// them: Host guard → /api/v1 prefix → authentication → body limit → clip guard →
// handler. Built once on one task at start, read-only afterwards.
#include <cstdint>
#include <functional>
#include <vector>

#include "qv/http/origin_policy.hpp"
#include "qv/http/router.hpp"
#include "qv/result.hpp"

namespace qv::server {

inline constexpr std::uint64_t kApiBodyLimit = 1'048'576;
inline constexpr std::uint64_t kMediaUploadLimit = 52'494'336;        // 50 MiB + 64 KiB
inline constexpr std::uint64_t kStreamlabsUploadLimit = 21'037'056;   // 20 MiB + 64 KiB
inline constexpr std::uint64_t kDesignUploadLimit = 104'923'136;      // 100 MiB + 64 KiB
inline constexpr std::uint64_t kCollectionUploadLimit = 157'351'936;  // 150 MiB + 64 KiB
inline constexpr std::uint64_t kPluginUploadLimit = 2'162'688;        // 2 MiB + 64 KiB
inline constexpr std::uint64_t kTipsBrandUploadLimit = 3'065'536;     // 3,000,000 + 64 KiB
inline constexpr std::uint64_t kPackUploadLimit = 2'147'549'184;      // 2 GiB + 64 KiB

// Registers one family's routes; a refusal is a programming error of the route set.
using RouteFamily = std::function<Result<void, http::RouteError>(http::Router&)>;

// The families of the API router (paths relative to /api/v1). Empty ones add nothing.
struct ApiRoutes {
  // The main list, in topic order (status, description documents, pairing, API keys, …).
  std::vector<RouteFamily> main;
  RouteFamily studio;
  RouteFamily clips;  // behind the local-only guard, and only they
  RouteFamily golive;
  RouteFamily schedule;
  RouteFamily autoreplies;
  RouteFamily remote_access;
  RouteFamily plugins;
  RouteFamily automations;
  RouteFamily store;
  // The local-only guard of the clip routes (clips_local_only); required with `clips`.
  http::Layer clips_guard;
};

// The upload routes the top router registers with their own limits. Each is registered
// only when its handler is given.
struct UploadRoutes {
  http::Handler media;               // POST /media
  http::Handler export_;             // POST /export
  http::Handler streamlabs_preview;  // POST /import/streamlabs/preview
  http::Handler designs_import;      // POST /designs/import
  http::Handler overlay_preview;     // POST /studio/engine/library/collections/overlay/preview
  http::Handler plugins;             // POST /plugins
  http::Handler tips_brand_put;      // PUT /tips/brand/{kind}
  http::Handler tips_brand_delete;   // DELETE /tips/brand/{kind}
  http::Handler import;              // POST /import
};

struct TopRoutes {
  ApiRoutes api;
  UploadRoutes uploads;
  // The authentication layer over everything under /api/v1; none lets all through.
  http::Layer auth;
  http::Handler overlay_socket;  // GET /o/{token}/ws
  RouteFamily pages;             // GET /, /app, /app/, /app/{*path}, /o/{token}, …
};

// The API router: main list, Studio router, then the feature routers, with no limit,
// authentication or fallback of its own.
[[nodiscard]] Result<http::Router, http::RouteError> build_api_router(const ApiRoutes& routes);

// The whole router, Host guard outermost; /api/v1 answers unknown paths with no_route.
[[nodiscard]] Result<http::Router, http::RouteError> build_router(const http::OriginPolicy& policy,
                                                                  const TopRoutes& routes);

// A family of GET routes, in the order given.
[[nodiscard]] RouteFamily get_routes(std::vector<std::pair<std::string, http::Handler>> routes);

}  // namespace qv::server
