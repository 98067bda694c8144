#pragma once
// API keys for outside tools: made from OS randomness, kept only as their SHA-256
// digest. Any thread.
#include <string>
#include <string_view>

#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// "qv_key_" and 64 lower-case hex digits of 32 random bytes.
[[nodiscard]] Result<std::string, EngineError> new_api_key();

// Lower-case hex SHA-256 of the key exactly as presented.
[[nodiscard]] std::string hash_api_key(std::string_view key);

}  // namespace qv::engine
