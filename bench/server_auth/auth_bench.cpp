// What the authentication layer spends on every request: the route template (an unknown
// path walks the whole operation table), the scope check, the live frame filter and a
// session token check against a full set of paired browsers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qv/server/auth/path_scopes.hpp"
#include "qv/server/auth/session_store.hpp"

namespace {

using qv::server::ApiKeyScope;

void BM_RouteTemplateKnown(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::server::route_template("/viewers/twitch/42/note"));
}
BENCHMARK(BM_RouteTemplateKnown);

void BM_RouteTemplateUnknown(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::server::route_template("/nothing/here/at/all"));
}
BENCHMARK(BM_RouteTemplateUnknown);

void BM_KeyScopesAllowEveryScope(benchmark::State& state) {
  // The last rule of the last list: the longest walk a granted call takes.
  const std::vector<ApiKeyScope> scopes{ApiKeyScope::ReadOnly, ApiKeyScope::Chat, ApiKeyScope::Alerts,
                                        ApiKeyScope::StudioControl, ApiKeyScope::GoLive, ApiKeyScope::Settings};
  for (auto _ : state) benchmark::DoNotOptimize(qv::server::key_scopes_allow(scopes, "POST", "/backups"));
}
BENCHMARK(BM_KeyScopesAllowEveryScope);

void BM_FrameVisibleToScopes(benchmark::State& state) {
  const std::vector<ApiKeyScope> scopes{ApiKeyScope::Chat};
  const std::string frame =
      R"({"data":{"id":"e1","kind":{"type":"chat_message","text":"hello there"},"platform":"twitch"},"seq":1,"type":"event","v":1})";
  for (auto _ : state) benchmark::DoNotOptimize(qv::server::frame_visible_to_scopes(scopes, frame));
}
BENCHMARK(BM_FrameVisibleToScopes);

void BM_SessionTokenWith64Paired(benchmark::State& state) {
  auto store = qv::server::SessionStore::create();
  for (int i = 0; i < 64; ++i) (void)store->check_pairing_code(store->new_pairing_code());
  const std::string unknown(64, 'f');  // compared with every token
  for (auto _ : state) benchmark::DoNotOptimize(store->is_valid_token(unknown));
}
BENCHMARK(BM_SessionTokenWith64Paired);

}  // namespace
