#pragma once
// The schema of quorvel.db as 15 ordered migration scripts. Script n brings a database at
// version n-1 to version n (`PRAGMA user_version`). A released script never changes; a
// schema change is a new script with the next number.
#include <array>
#include <cstdint>
#include <string_view>

namespace qv::store {

inline constexpr std::int64_t kSchemaVersion = 15;

// Script n is migration_scripts()[n - 1].
[[nodiscard]] const std::array<std::string_view, kSchemaVersion>& migration_scripts();

}  // namespace qv::store
