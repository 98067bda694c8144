#include "qv/engine/cloud/local_doc.hpp"

namespace qv::engine {

std::string sync_doc_key(std::string_view kind, std::string_view id) {
  std::string key;
  key.reserve(kind.size() + 1 + id.size());
  key.append(kind).append(":").append(id);
  return key;
}

std::optional<std::pair<std::string_view, std::string_view>> split_sync_doc_key(std::string_view key) {
  const auto colon = key.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return std::pair{key.substr(0, colon), key.substr(colon + 1)};
}

}  // namespace qv::engine
