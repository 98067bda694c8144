#pragma once
// The rules behind creating an API key: the name check, the stored scope list and the
// prefix shown in place of the key. Refusals are the user-facing messages. Pure; any thread.
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/api_scope.hpp"
#include "qv/result.hpp"

namespace qv::bot {

using ApiKeyScope = ApiScope;

// The name to store: trimmed of Unicode white space, 1 to 60 characters, no control
// characters. Otherwise the message of the first rule that failed.
[[nodiscard]] Result<std::string, std::string> check_api_key_name(std::string_view name);

// The scopes in declaration order without repeats; an empty list is refused.
[[nodiscard]] Result<std::vector<ApiKeyScope>, std::string> normalize_api_key_scopes(
    const std::vector<ApiKeyScope>& scopes);

// The first 15 characters of the key followed by "..."; a shorter key is shown whole.
[[nodiscard]] std::string api_key_prefix(std::string_view key);

}  // namespace qv::bot
