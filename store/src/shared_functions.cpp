// The small pure functions several subsystems share.
#include "qv/store/binary_schema.hpp"
#include "qv/store/domain_proof.hpp"
#include "qv/store/import_entry_key.hpp"

namespace qv::store {

bool is_domain_proof_conflict(std::uint16_t status, const json::Value& body) {
  if (status != 409) return false;
  const auto* proof = body.find("proof");
  return proof != nullptr && proof->as_object() != nullptr;
}

json::Value binary_schema() {
  json::Value v;
  v.set("type", "string");
  v.set("format", "binary");
  return v;
}

std::string import_entry_key(const std::optional<std::string>& id, std::string_view fallback) {
  if (id) return "id:" + *id;
  return std::string(fallback);
}

}  // namespace qv::store
