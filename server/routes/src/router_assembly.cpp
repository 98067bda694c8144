#include "qv/server/routes/router_assembly.hpp"

#include "qv/http/host_guard.hpp"
#include "qv/server/routes/top_handlers.hpp"

namespace qv::server {

namespace {

Result<void, http::RouteError> add_family(http::Router& router, const RouteFamily& family) {
  if (!family) return {};
  return family(router);
}

// A family in a router of its own, merged whole.
Result<void, http::RouteError> merge_family(http::Router& into, const RouteFamily& family) {
  if (!family) return {};
  http::Router own;
  QV_TRY(family(own));
  return into.merge(std::move(own));
}

// One upload route in a small router with its own limit, so the limit covers only it.
Result<void, http::RouteError> merge_upload(http::Router& into, std::uint64_t limit,
                                            std::vector<std::pair<const char*, const http::Handler*>> methods,
                                            const char* path) {
  http::Router own;
  bool any = false;
  for (const auto& [method, handler] : methods) {
    if (!*handler) continue;
    QV_TRY(own.add(method, path, *handler));
    any = true;
  }
  if (!any) return {};
  own.body_limit(limit);
  return into.merge(std::move(own));
}

}  // namespace

RouteFamily get_routes(std::vector<std::pair<std::string, http::Handler>> routes) {
  return [routes = std::move(routes)](http::Router& router) -> Result<void, http::RouteError> {
    for (const auto& [path, handler] : routes) QV_TRY(router.add("GET", path, handler));
    return {};
  };
}

Result<http::Router, http::RouteError> build_api_router(const ApiRoutes& routes) {
  http::Router api;
  for (const auto& family : routes.main) QV_TRY(add_family(api, family));
  QV_TRY(merge_family(api, routes.studio));
  if (routes.clips) {
    // Never serve the clip routes unguarded.
    if (!routes.clips_guard) return fail(http::RouteError{"the clip routes need their local-only guard"});
    http::Router clips;
    QV_TRY(routes.clips(clips));
    clips.layer(routes.clips_guard);
    QV_TRY(api.merge(std::move(clips)));
  }
  for (const RouteFamily* family : {&routes.golive, &routes.schedule, &routes.autoreplies, &routes.remote_access,
                                    &routes.plugins, &routes.automations, &routes.store}) {
    QV_TRY(merge_family(api, *family));
  }
  return api;
}

Result<http::Router, http::RouteError> build_router(const http::OriginPolicy& policy, const TopRoutes& routes) {
  auto api = build_api_router(routes.api);
  if (!api) return fail(std::move(api).error());
  api->body_limit(kApiBodyLimit);

  const UploadRoutes& u = routes.uploads;
  http::Router uploads;
  QV_TRY(merge_upload(uploads, kMediaUploadLimit, {{"POST", &u.media}}, "/media"));
  QV_TRY(merge_upload(uploads, kMediaUploadLimit, {{"POST", &u.export_}}, "/export"));
  QV_TRY(
      merge_upload(uploads, kStreamlabsUploadLimit, {{"POST", &u.streamlabs_preview}}, "/import/streamlabs/preview"));
  QV_TRY(merge_upload(uploads, kDesignUploadLimit, {{"POST", &u.designs_import}}, "/designs/import"));
  QV_TRY(merge_upload(uploads, kCollectionUploadLimit, {{"POST", &u.overlay_preview}},
                      "/studio/engine/library/collections/overlay/preview"));
  QV_TRY(merge_upload(uploads, kPluginUploadLimit, {{"POST", &u.plugins}}, "/plugins"));
  QV_TRY(merge_upload(uploads, kTipsBrandUploadLimit, {{"PUT", &u.tips_brand_put}, {"DELETE", &u.tips_brand_delete}},
                      "/tips/brand/{kind}"));
  QV_TRY(merge_upload(uploads, kPackUploadLimit, {{"POST", &u.import}}, "/import"));
  QV_TRY(api->merge(std::move(uploads)));

  api->fallback(&api_fallback);
  if (routes.auth) api->layer(routes.auth);

  http::Router top;
  QV_TRY(top.nest("/api/v1", std::move(*api)));
  if (routes.overlay_socket) {
    http::Router socket;
    QV_TRY(socket.add("GET", "/o/{token}/ws", routes.overlay_socket));
    QV_TRY(top.merge(std::move(socket)));
  }
  QV_TRY(merge_family(top, routes.pages));
  top.layer(http::host_guard(policy));
  return top;
}

}  // namespace qv::server
