#include "qv/engine/keychain/broadcast_privacy.hpp"

namespace qv::engine {

BroadcastPrivacy broadcast_privacy(std::string_view youtube_privacy) {
  if (youtube_privacy == "private") return BroadcastPrivacy::Private;
  if (youtube_privacy == "public") return BroadcastPrivacy::Public;
  return BroadcastPrivacy::Unlisted;
}

}  // namespace qv::engine
