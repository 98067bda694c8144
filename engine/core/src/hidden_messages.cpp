#include "qv/engine/hidden_messages.hpp"

namespace qv::engine {

void HiddenMessages::mark(Platform platform, std::string_view message_id) {
  Key key{platform, std::string(message_id)};
  std::lock_guard lock(mutex_);
  if (keys_.contains(key)) return;
  keys_.insert(key);
  ++entries_[key];
  order_.push_back(std::move(key));
  while (order_.size() > kCapacity) {
    const auto entry = entries_.find(order_.front());
    if (--entry->second == 0) {
      keys_.erase(order_.front());
      entries_.erase(entry);
    }
    order_.pop_front();
  }
}

void HiddenMessages::unmark(Platform platform, std::string_view message_id) {
  Key key{platform, std::string(message_id)};
  std::lock_guard lock(mutex_);
  keys_.erase(key);
}

bool HiddenMessages::contains(Platform platform, std::string_view message_id) const {
  Key key{platform, std::string(message_id)};
  std::lock_guard lock(mutex_);
  return keys_.contains(key);
}

std::size_t HiddenMessages::size() const {
  std::lock_guard lock(mutex_);
  return keys_.size();
}

}  // namespace qv::engine
