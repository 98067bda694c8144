#pragma once
// The people who chatted this stream, for the stream history: the latest record of
// each, at most 50,000. Held by the engine state, which serialises calls.
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "qv/core/events/actor.hpp"

namespace qv::chat {

class ChatterBook {
 public:
  static constexpr std::size_t kBound = 50'000;

  // Records a chat message's author, unless anonymous, without an id, the broadcaster,
  // a bot, or a known bot account.
  void note(const Actor& author);

  [[nodiscard]] const std::map<std::pair<Platform, std::string>, Actor>& chatters() const { return chatters_; }

 private:
  std::map<std::pair<Platform, std::string>, Actor> chatters_;
};

}  // namespace qv::chat
