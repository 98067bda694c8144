#include "qv/server/auth/remote_roles.hpp"

#include <array>
#include <span>

#include "frame_fields.hpp"
#include "qv/http/request.hpp"
#include "qv/server/auth/path_scopes.hpp"

namespace qv::server {
namespace {

// The chat and moderation calls a moderator's device may make.
constexpr std::array<PathRule, 14> kModPaths{{
    {"GET", "/status"},
    {"GET", "/chat"},
    {"GET", "/mod/bans"},
    {"GET", "/mod/held"},
    {"GET", "/mod/panic"},
    {"GET", "/viewers/*/*"},
    {"GET", "/viewers/*/*/note"},
    {"POST", "/mod/delete"},
    {"POST", "/mod/timeout"},
    {"POST", "/mod/ban"},
    {"POST", "/mod/unban"},
    {"POST", "/mod/held/*/release"},
    {"POST", "/mod/held/*/drop"},
    {"POST", "/mod/panic"},
}};

// Open to the owner's device although the closed list shuts /vexa/**.
constexpr std::array<PathRule, 5> kOwnerOpenPaths{{
    {"GET", "/vexa/history/email"},
    {"GET", "/vexa/history"},
    {"GET", "/vexa/bot"},
    {"GET", "/vexa/tips/domain"},
    {"PUT", "/vexa/bot/enabled"},
}};

// What stays on the streaming PC itself.
constexpr std::array<PathRule, 43> kOwnerClosedPaths{{
    {"*", "/studio/engine"},
    {"*", "/studio/engine/**"},
    {"*", "/accounts"},
    {"*", "/accounts/**"},
    {"*", "/session/**"},
    {"*", "/api-keys"},
    {"*", "/api-keys/**"},
    {"*", "/vexa"},
    {"*", "/vexa/**"},
    {"*", "/discord"},
    {"*", "/discord/**"},
    {"*", "/obs/detect"},
    {"*", "/export"},
    {"*", "/import"},
    {"*", "/import/**"},
    {"*", "/designs/import"},
    {"*", "/plugins"},
    {"*", "/plugins/**"},
    {"*", "/designs/*/export"},
    {"*", "/backups/*/restore"},
    {"*", "/tips/brand/*"},
    {"*", "/updates/*"},
    {"*", "/live"},
    {"*", "/golive/ingest"},
    {"*", "/golive/destinations/*"},
    {"*", "/golive/destinations/*/light"},
    {"*", "/golive/destinations/*/enhanced"},
    {"*", "/golive/destinations/*/quality"},
    {"*", "/golive/test"},
    {"*", "/golive/networks"},
    {"*", "/diagnostics"},
    {"*", "/diagnostics/**"},
    {"*", "/store"},
    {"*", "/store/**"},
    {"*", "/clips"},
    {"*", "/clips/**"},
    {"*", "/schedule"},
    {"*", "/schedule/**"},
    {"PUT", "/tips"},
    {"PUT", "/obs"},
    {"DELETE", "/tips"},
    {"POST", "/media"},
    {"POST", "/golive/destinations"},
}};

constexpr std::string_view kRoleHint = "Accounts, secrets, Vexa, export and import stay on the PC itself.";

ApiError diagnostics_refusal(std::string message) {
  return ApiError{.status = 403, .code = "forbidden", .message = std::move(message)};
}

}  // namespace

std::optional<bool> remote_role_is_mod(std::string_view role) {
  if (role == "owner") return false;
  if (role == "mod") return true;
  return std::nullopt;
}

bool role_allows(bool is_mod, std::string_view method, std::string_view api_path) {
  const auto segments = split_api_path(api_path);
  if (!segments || !is_key_method(method)) return false;
  if (is_mod) return any_rule_matches(kModPaths, method, *segments);
  if (any_rule_matches(kOwnerOpenPaths, method, *segments)) return true;
  return !any_rule_matches(kOwnerClosedPaths, method, *segments);
}

ApiError role_refusal(bool is_mod) {
  return ApiError::with_hint(403, "not_allowed_for_role",
                             is_mod ? "Mods can't do that from here." : "That only works on the streaming PC.",
                             kRoleHint);
}

bool frame_visible_to_role(std::string_view role, std::string_view frame) {
  const auto is_mod = remote_role_is_mod(role);
  if (!is_mod) return false;
  const auto root = detail::parse_frame_object(frame);
  const auto type = root ? detail::string_at(*root, {"type"}) : std::nullopt;
  // Frames we can't read go to the owner's device, never to a moderator's.
  if (!type) return !*is_mod;
  if (*type == "account") return false;
  if (!*is_mod) return true;
  for (std::string_view t : {"hello", "resync", "status", "held", "held_resolved", "panic", "chatter"}) {
    if (*type == t) return true;
  }
  if (*type == "notice") return detail::string_at(*root, {"data", "key"}) == std::optional<std::string>("panic");
  if (*type == "event") {
    const auto kind = detail::string_at(*root, {"data", "kind", "type"});
    return kind && (*kind == "ban" || *kind == "chat_message" || *kind == "message_deleted" ||
                    *kind == "user_messages_cleared");
  }
  return false;
}

std::optional<ApiError> require_local_diagnostics(std::optional<std::string_view> peer_ip,
                                                  const RemotePrincipal* remote) {
  if (remote != nullptr) {
    return diagnostics_refusal(
        "Support diagnostics are only available directly on this computer, not over remote access.");
  }
  if (!peer_ip) return diagnostics_refusal("Support diagnostics require a direct local connection.");
  if (http::is_loopback_ip(*peer_ip)) return std::nullopt;
  return diagnostics_refusal("Support diagnostics are only available from this computer, not over LAN.");
}

}  // namespace qv::server
