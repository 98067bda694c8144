#include "qv/engine/cloud/sync_content.hpp"

#include "qv/engine/cloud/local_doc.hpp"
#include "qv/hex.hpp"
#include "qv/json/write.hpp"
#include "qv/sha256.hpp"

namespace qv::engine {

std::string sync_content_hash(std::string_view kind, const json::Value& content) {
  json::Value copy = content;
  if (auto* object = copy.as_object()) {
    if (kind == kSyncKindDesign || kind == kSyncKindOverlay) (*object)["updated_at"] = json::Value(0);
    if (kind == kSyncKindOverlay) (*object)["token"] = json::Value("");
  }
  const auto digest = sha256(json::write_compact(copy));
  return hex_encode(ByteView(digest.data(), digest.size()));
}

json::Value design_sync_value(const designs::Design& design) {
  json::Value value = design.to_value();
  if (auto* object = value.as_object()) (*object)["updated_at"] = json::Value(0);
  return value;
}

}  // namespace qv::engine
