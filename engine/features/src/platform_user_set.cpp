#include "qv/engine/features/platform_user_set.hpp"

namespace qv::engine {

std::string PlatformUserSet::key(Platform platform, std::string_view text) {
  std::string k;
  k.reserve(text.size() + 1);
  k.push_back(static_cast<char>(platform));
  k.append(text);
  return k;
}

bool PlatformUserSet::insert(Platform platform, std::string_view text) {
  return set_.insert(key(platform, text)).second;
}

bool PlatformUserSet::contains(Platform platform, std::string_view text) const {
  return set_.contains(key(platform, text));
}

}  // namespace qv::engine
