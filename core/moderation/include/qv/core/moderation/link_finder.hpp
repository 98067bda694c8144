#pragma once
// Which web hosts a chat text links to, also when the link is disguised ("example dot
// com", "example[.]com", "example . com", "hxxp://"). Answers host names, not whole
// addresses, so callers can compare them with allowed domains. Pure; any thread.
#include <string>
#include <string_view>
#include <vector>

namespace qv::moderation {

// The host names in text order, duplicates kept: lower case, without scheme, port, path,
// trailing dots or one leading "www.". Empty when the text holds no link.
[[nodiscard]] std::vector<std::string> find_links(std::string_view text);

}  // namespace qv::moderation
