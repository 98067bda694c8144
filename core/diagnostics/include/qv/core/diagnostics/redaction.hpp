#pragma once
// Redaction of every text handed over for support: known secret values, the local
// user's names and whatever the pattern scan finds, also where the text carries them
// percent-encoded, are replaced by markers naming their kind. Pure; any thread.
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/secret_scan.hpp"

namespace qv::diagnostics {

// A copy of `text` with every secret-looking stretch replaced by its marker.
[[nodiscard]] std::string redact_secrets(std::string_view text, const std::vector<std::string>& known_secrets,
                                         const std::vector<std::string>& user_names);

// The stretches to replace: sorted by start, none overlapping another.
[[nodiscard]] std::vector<SecretSpan> find_secret_spans(std::string_view text,
                                                        const std::vector<std::string>& known_secrets,
                                                        const std::vector<std::string>& user_names);

// Appends the occurrences of known secrets (4 bytes or more, exact) and of user names
// (3 bytes or more, whole words in any letter case).
void find_known_values(std::string_view text, const std::vector<std::string>& known_secrets,
                       const std::vector<std::string>& user_names, std::vector<SecretSpan>& spans);

}  // namespace qv::diagnostics
