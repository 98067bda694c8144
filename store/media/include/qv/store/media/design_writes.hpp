#pragma once
// The user's own designs in the designs table, whole documents beside their kind and
// name, and the "alert_design" setting naming the design alerts use. Writes are one write
// transaction each; reads run on a reader. Blocking; any thread (normally the blocking
// pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/designs/design.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/json/error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

// Built-in, branded, too new or failing the design check: Conflict with the user's text.
[[nodiscard]] Result<void, StoreError> check_design_savable(const designs::Design& design);
// Stores a new design; an id already stored fails as Sql. The design comes back unchanged.
[[nodiscard]] Result<designs::Design, StoreError> insert_design(Db& db, const designs::Design& design);
// Replaces a stored design, keeping its origin (and, with adopt_source, taking the
// incoming source when it had none) and moving its version forward. With an expected
// version, an edit of another version fails with Changed("design").
[[nodiscard]] Result<designs::Design, StoreError> update_design(Db& db, designs::Design design, bool adopt_source,
                                                                std::optional<std::int64_t> expected_updated_at);
// NotFound("design") when there is none.
[[nodiscard]] Result<designs::Design, StoreError> load_design(Db& db, std::string_view id);
[[nodiscard]] Result<void, StoreError> delete_design(Db& db, std::string_view id);

// The design alerts use; none without a row or for null. It may name a design that is gone.
[[nodiscard]] Result<std::optional<std::string>, StoreError> alert_design(Db& db);
[[nodiscard]] Result<void, StoreError> set_alert_design(Db& db, const std::optional<std::string>& id);

// A stored design that does not parse: Damaged("design", the parser's text).
[[nodiscard]] StoreError design_parse_error_to_store(const json::Error& error);

}  // namespace qv::store
