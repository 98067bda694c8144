#pragma once
// Random texts from the OS random source: session tokens, record ids, URL-safe
// tokens. They stop the process when the source is unavailable (see
// fill_os_random). Any thread.
#include <cstddef>
#include <string>

namespace qv {

// 2n lower-case hex digits from n random bytes, first byte first; 32 for session tokens.
[[nodiscard]] std::string random_hex_token(std::size_t n);

// A record id or token: 32 lower-case hex digits from 16 random bytes. It carries
// no time or order and is compared as plain text.
[[nodiscard]] std::string new_id();

// n random bytes as unpadded base64url: 4n/3 characters rounded up.
[[nodiscard]] std::string random_url_token(std::size_t n);

}  // namespace qv
