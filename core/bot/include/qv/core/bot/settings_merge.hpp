#pragma once
// How a settings PUT lays its body over the current record's value form before the
// record's reader reads the merged object.
#include "qv/json/value.hpp"

namespace qv::bot {

// Each body member replaces the current member of the same key whole; keys the record
// does not know are carried along for its reader to skip. A current value that is not an
// object is replaced by the body.
[[nodiscard]] json::Value merge_members(json::Value current, const json::Object& body);

// As merge_members, except that where both sides hold an object under a key, the body's
// inner members replace the current inner members one by one.
[[nodiscard]] json::Value merge_members_nested(json::Value current, const json::Object& body);

}  // namespace qv::bot
