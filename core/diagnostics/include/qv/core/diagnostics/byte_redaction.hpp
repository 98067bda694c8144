#pragma once
// Redaction of binary buffers (memory dumps) in place: secrets become asterisks of the
// same byte count, so the buffer keeps its size and layout for debugging tools.
// Pure; any thread.
#include <string>
#include <string_view>
#include <vector>

namespace qv::diagnostics {

// Masks known values (as UTF-8 and as UTF-16LE in any letter case) and whatever the
// secret scan finds in the UTF-8 and UTF-16LE text runs of the buffer. Line breaks inside
// a masked stretch stay.
void redact_bytes(std::string& buffer, const std::vector<std::string>& known_secrets,
                  const std::vector<std::string>& user_names);

// Overwrites, at any byte offset, every UTF-16LE occurrence of `value` (exact, or its
// lower or upper case with ASCII letters compared in any case) with UTF-16LE asterisks.
void mask_utf16_occurrences(std::string& buffer, std::string_view value);

}  // namespace qv::diagnostics
