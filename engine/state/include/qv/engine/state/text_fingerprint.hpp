#pragma once
// Ties an approval to exactly the text approved: white space at the ends doesn't
// count, any other edit does. Any thread.
#include <string>
#include <string_view>

namespace qv::engine {

// Lower-case hex SHA-256 of the text without Unicode white space at its ends.
[[nodiscard]] std::string about_fingerprint(std::string_view text);

}  // namespace qv::engine
