#pragma once
// "Something changed": a watched bool. notify_all sets it and wakes every receiver
// waiting in changed(); every call counts as a change, also when it was already set.
// Copies share one signal. Any thread.
#include <utility>

#include "qv/rt/watch.hpp"

namespace qv::rt {

class ChangeSignal {
 public:
  ChangeSignal() : tx_(std::make_shared<detail::WatchShared<bool>>(false)) {}

  void notify_all() const { tx_.send(true); }
  [[nodiscard]] bool is_set() const { return tx_.borrow(); }
  // A receiver that has seen the current version; its changed() waits for the next.
  [[nodiscard]] WatchReceiver<bool> subscribe() const { return tx_.subscribe(); }

 private:
  WatchSender<bool> tx_;
};

}  // namespace qv::rt
