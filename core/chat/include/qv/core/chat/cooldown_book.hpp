#pragma once
// When a chat action may be used again, per key the caller chooses (one per action
// and, where it matters, per viewer). Bounded near 20,000 keys. Held by the engine
// state, which serialises calls.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv::chat {

class CooldownBook {
 public:
  static constexpr std::size_t kBound = 20'000;

  // True when the key was free and its cooldown has now started; false while it runs.
  [[nodiscard]] bool try_start(std::string_view key, std::int64_t cooldown_s, std::int64_t now_ms);

  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::int64_t started = 0;
    std::int64_t ends = 0;
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace qv::chat
