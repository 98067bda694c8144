#include "qv/engine/state/store_trust.hpp"

#include "qv/errors/api_error.hpp"

#ifndef QV_STORE_CATALOG_URL
#define QV_STORE_CATALOG_URL ""
#endif
#ifndef QV_STORE_PUBLIC_KEY
#define QV_STORE_PUBLIC_KEY ""
#endif

namespace qv::engine {
namespace {

bool id_byte(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_'; }

}  // namespace

StoreSource default_store_source() { return {QV_STORE_CATALOG_URL, QV_STORE_PUBLIC_KEY, false}; }

Result<SignedCatalog, std::string> verify_catalog_signature(const CatalogSignatureCheck& check,
                                                            std::string_view public_key, std::string_view signature,
                                                            std::string_view catalog) {
  auto signed_catalog = QV_TRY(check(public_key, signature, catalog));
  if (signed_catalog.file_name != "store-catalog.json") {
    return fail(std::string("the signature is for another catalog"));
  }
  return signed_catalog;
}

bool is_valid_store_id(std::string_view id) {
  if (id.size() < 3 || id.size() > 80) return false;
  const char first = id.front();
  if (!((first >= 'a' && first <= 'z') || (first >= '0' && first <= '9'))) return false;
  for (char c : id) {
    if (!id_byte(c)) return false;
  }
  return id.find("..") == std::string_view::npos;
}

Result<void, std::string> check_link_version(std::string_view value, const VersionParser& parse_version) {
  if (!value.empty() && value.size() <= 32 && parse_version(value)) return {};
  return fail("uri.v: bad version \"" + std::string(value) + "\"");
}

Result<const community::StoreCreator*, EngineError> missing_creator_error(const community::StoreCreator* creator) {
  if (creator == nullptr) return fail(EngineError(EngineError::Internal{"verified item missing creator"}));
  return creator;
}

EngineError api_error_with_message(std::uint16_t status, std::string_view code, std::string message,
                                   std::string_view hint) {
  return ApiError::new_(status, code, std::move(message), std::string(hint));
}

}  // namespace qv::engine
