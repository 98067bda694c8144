#pragma once
// The services that components above the engine core attach to one engine (the alert
// queue, the chat pipeline's state, ...), so that tasks and routes holding only the
// `Engine` find the same instance. One service per type. A service may hold the engine
// only weakly: the engine owns it. Any thread.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace qv::engine {

class EngineServices {
 public:
  // Puts `service` in place of any earlier one of its type.
  template <class T>
  void put(std::shared_ptr<T> service) {
    std::lock_guard lock(mutex_);
    services_[std::type_index(typeid(T))] = std::move(service);
  }

  // The attached service of this type, or null.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> get() const {
    std::lock_guard lock(mutex_);
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) return nullptr;
    return std::static_pointer_cast<T>(it->second);
  }

  // Lets go of every service; the engine's teardown calls it before anything else goes.
  void clear() {
    std::unordered_map<std::type_index, std::shared_ptr<void>> gone;
    {
      std::lock_guard lock(mutex_);
      gone.swap(services_);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace qv::engine
