#pragma once
// A set of (platform, text) pairs, such as the users or message ids a chat feature has
// already seen. Compared by platform and exact bytes. Plain value; its owner locks it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "qv/core/events/platform.hpp"

namespace qv::engine {

class PlatformUserSet {
 public:
  // True when the pair was not there yet.
  bool insert(Platform platform, std::string_view text);
  [[nodiscard]] bool contains(Platform platform, std::string_view text) const;
  [[nodiscard]] std::size_t size() const { return set_.size(); }
  void clear() { set_.clear(); }

  friend bool operator==(const PlatformUserSet&, const PlatformUserSet&) = default;

 private:
  // The platform byte, then the text: one key hashes and compares both exactly.
  static std::string key(Platform platform, std::string_view text);
  std::unordered_set<std::string> set_;
};

}  // namespace qv::engine
