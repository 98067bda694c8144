#pragma once
// What the community store trusts: the built-in catalogue source, the binding of a
// valid signature to the catalogue file, item ids and link versions. Any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "qv/core/community/store_creator.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

struct StoreSource {
  std::string catalog_url;
  // A minisign public-key file, base64 once more into one line.
  std::string public_key;
  bool custom = false;

  // Just the two texts, for telling whether the built-in source is in use.
  [[nodiscard]] StoreSource clone_urls() const { return {catalog_url, public_key, false}; }
};

// The source this build trusts.
[[nodiscard]] StoreSource default_store_source();

// The file name and timestamp from a signature's trusted comment.
struct SignedCatalog {
  std::string file_name;
  std::int64_t timestamp = 0;
};

// The minisign check of the store package: key text, signature text, catalogue bytes.
using CatalogSignatureCheck =
    std::function<Result<SignedCatalog, std::string>(std::string_view, std::string_view, std::string_view)>;

// `check` and then the file name: a good signature over some other file is refused.
[[nodiscard]] Result<SignedCatalog, std::string> verify_catalog_signature(const CatalogSignatureCheck& check,
                                                                          std::string_view public_key,
                                                                          std::string_view signature,
                                                                          std::string_view catalog);

// 3 to 80 bytes of a-z, 0-9, '-', '.', '_', starting with a letter or digit, no "..".
[[nodiscard]] bool is_valid_store_id(std::string_view id);

// The store's version grammar.
using VersionParser = std::function<bool(std::string_view)>;

// A store link's `v` parameter: 1 to 32 bytes that parse as a version.
[[nodiscard]] Result<void, std::string> check_link_version(std::string_view value, const VersionParser& parse_version);

// The creator a verified item needs, or an internal error when the catalogue left it out.
[[nodiscard]] Result<const community::StoreCreator*, EngineError> missing_creator_error(
    const community::StoreCreator* creator);

// A complete refusal whose message is composed at run time.
[[nodiscard]] EngineError api_error_with_message(std::uint16_t status, std::string_view code, std::string message,
                                                 std::string_view hint);

}  // namespace qv::engine
