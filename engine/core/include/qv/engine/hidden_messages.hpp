#pragma once
// The chat messages hidden by moderation or deletion, remembered in memory so a snapshot
// or a new highlight never brings one back. At most kCapacity keys: adding one more
// pushes the oldest out. Starts empty every run and is never saved. Any thread: one lock,
// held for the in-memory step only.
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "qv/core/events/platform.hpp"

namespace qv::engine {

class HiddenMessages {
 public:
  static constexpr std::size_t kCapacity = 2000;

  // Adds the key once; a key already held changes nothing (the order stays).
  void mark(Platform platform, std::string_view message_id);
  // Takes the key out of the set; the order list keeps it until it is pushed out.
  void unmark(Platform platform, std::string_view message_id);
  [[nodiscard]] bool contains(Platform platform, std::string_view message_id) const;
  // Keys held now.
  [[nodiscard]] std::size_t size() const;

 private:
  using Key = std::pair<Platform, std::string>;

  mutable std::mutex mutex_;
  std::set<Key> keys_;
  std::deque<Key> order_;  // oldest first
  // How often each key stands in order_: a key unmarked and marked again stands twice,
  // and pushing out its older entry must not take the newer one's key out of the set.
  std::map<Key, std::size_t> entries_;
};

}  // namespace qv::engine
