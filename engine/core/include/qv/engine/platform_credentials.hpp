#pragma once
// The platform application identifiers and the relay address the engine signs in and
// connects with. Built once before the engine and handed in whole. Plain value; any
// thread.
#include <optional>
#include <string>

namespace qv::engine {

struct PlatformCredentials {
  std::string twitch_client_id;
  std::string youtube_client_id;
  std::string youtube_client_secret;
  // None: this build has no relay, so the relay-backed features answer with
  // kNoRelayMessage.
  std::optional<std::string> relay_url;

  static constexpr std::string_view kNoRelayMessage =
      "This build of Quorvel has no relay set up, so Kick, Facebook and tips can't work.";

  // QUORVEL_TWITCH_CLIENT_ID, QUORVEL_YOUTUBE_CLIENT_ID, QUORVEL_YOUTUBE_CLIENT_SECRET and
  // QUORVEL_RELAY_URL when set, else the values this build was configured with (none of
  // them is written in the source). An empty relay address counts as none.
  [[nodiscard]] static PlatformCredentials from_env();
};

}  // namespace qv::engine
