#pragma once
// Identifiers in UUID-like forms. None of them are random UUIDs. Any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The stable identifier of a scene, input or source for obs-websocket clients,
// the same in every session: SHA-256 of the name's bytes, first 16 bytes as 32
// lower-case hex digits h, written h[0,8) "-" h[8,12) "-4" h[13,16) "-a" h[17,20)
// "-" h[20,32). A renamed thing gets a new identifier.
[[nodiscard]] std::string obsws_uuid_for_name(std::string_view name);

// The uuid of a new studio record (source, scene, filter, copy): the 128-bit
// wall-clock nanoseconds since 1970 with its upper 64 bits XORed with a
// process-wide counter, as 32 lower-case hex digits. Two calls in the same
// nanosecond still differ.
[[nodiscard]] std::string new_uuid();

// The same text from a given nanosecond count and counter value.
[[nodiscard]] std::string uuid_from_time(unsigned __int128 unix_ns, std::uint64_t counter);

}  // namespace qv
