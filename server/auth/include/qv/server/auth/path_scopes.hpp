#pragma once
// Which API paths a caller may reach: the strict splitter every checked path goes
// through, path patterns with * and **, the route template of a path, and what a list of
// API key scopes opens (calls and live frames). Paths are relative to /api/v1
// (/goals/7 for /api/v1/goals/7). Pure functions over constant tables; any thread.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/api_scope.hpp"

namespace qv::server {

using ApiKeyScope = bot::ApiScope;

// A method pattern and a path pattern. The method "*" matches every method, any other
// matches a method equal to it ignoring ASCII case. In the path pattern "*" is any one
// segment and a last "**" is one or more further segments (never zero).
struct PathRule {
  std::string_view method;
  std::string_view path;
};

// The segments of a path, exactly as written (percent escapes stay encoded), or nullopt
// for a path no rule may see: empty, not starting with '/', "/" alone, over 512 bytes,
// empty, "." or ".." segments, segments over 200 bytes, bytes outside letters, digits
// and -_.~:@!$&'()*+,;= and escapes that decode to controls, '.', '/', '\' or DEL.
[[nodiscard]] std::optional<std::vector<std::string_view>> split_api_path(std::string_view path);

[[nodiscard]] bool path_matches(std::string_view pattern, std::span<const std::string_view> segments);
[[nodiscard]] bool rule_matches(const PathRule& rule, std::string_view method,
                                std::span<const std::string_view> segments);
[[nodiscard]] bool any_rule_matches(std::span<const PathRule> rules, std::string_view method,
                                    std::span<const std::string_view> segments);

// The first template of the operation table with the path's shape ("/goals/{id}");
// "/(refused)" when the splitter refuses the path, "/(unknown)" when nothing fits.
// A query is ignored; methods play no part.
[[nodiscard]] std::string_view route_template(std::string_view path);

// Whether the scopes open this call. Nothing for an empty list, a refused path, a method
// other than exactly GET, PUT, POST or DELETE, or a path closed to every key.
[[nodiscard]] bool key_scopes_allow(std::span<const ApiKeyScope> scopes, std::string_view method,
                                    std::string_view path);

// Whether a live socket opened with these scopes may receive this encoded frame.
[[nodiscard]] bool frame_visible_to_scopes(std::span<const ApiKeyScope> scopes, std::string_view frame);

// Exactly GET, PUT, POST or DELETE: the only methods keys and remote roles may use.
[[nodiscard]] bool is_key_method(std::string_view method);

}  // namespace qv::server
