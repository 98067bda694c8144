#include "qv/engine/platform_credentials.hpp"

#include <cstdlib>

namespace qv::engine {
namespace {

// Filled in by the build configuration; empty when it gives none.
#ifndef QV_BUILD_TWITCH_CLIENT_ID
#define QV_BUILD_TWITCH_CLIENT_ID ""
#endif
#ifndef QV_BUILD_YOUTUBE_CLIENT_ID
#define QV_BUILD_YOUTUBE_CLIENT_ID ""
#endif
#ifndef QV_BUILD_YOUTUBE_CLIENT_SECRET
#define QV_BUILD_YOUTUBE_CLIENT_SECRET ""
#endif
#ifndef QV_BUILD_RELAY_URL
#define QV_BUILD_RELAY_URL ""
#endif

std::string env_or(const char* name, std::string_view fallback) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string(fallback);
}

}  // namespace

PlatformCredentials PlatformCredentials::from_env() {
  PlatformCredentials c;
  c.twitch_client_id = env_or("QUORVEL_TWITCH_CLIENT_ID", QV_BUILD_TWITCH_CLIENT_ID);
  c.youtube_client_id = env_or("QUORVEL_YOUTUBE_CLIENT_ID", QV_BUILD_YOUTUBE_CLIENT_ID);
  c.youtube_client_secret = env_or("QUORVEL_YOUTUBE_CLIENT_SECRET", QV_BUILD_YOUTUBE_CLIENT_SECRET);
  std::string relay = env_or("QUORVEL_RELAY_URL", QV_BUILD_RELAY_URL);
  if (!relay.empty()) c.relay_url = std::move(relay);
  return c;
}

}  // namespace qv::engine
