#pragma once
// The key that names an entry imported from another service. Pure.
#include <optional>
#include <string>
#include <string_view>

namespace qv::store {

// "id:" + the service's id when the entry has one, else the fallback text unchanged.
[[nodiscard]] std::string import_entry_key(const std::optional<std::string>& id, std::string_view fallback);

}  // namespace qv::store
