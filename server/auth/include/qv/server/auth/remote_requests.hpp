#pragma once
// One request of a paired remote device, from what the tunnel hands over to the request
// replayed through the local router, and the router's answer back to the bounded form the
// tunnel returns. The router run in between belongs to the glue:
//
//   prepare_remote_request → ReplayRequest (or the refusal as a RemoteResponse)
//   router(ReplayRequest) → status, headers, body → remote_answer
//
// Pure functions; the body checks read current settings and alert rules through the
// callbacks at the moment of the check. Any thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "qv/errors/api_error.hpp"
#include "qv/json/value.hpp"
#include "qv/server/auth/remote_roles.hpp"

namespace qv::server {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RemoteRequest {
  std::string method;
  // The request target with its query (/api/v1/chat?limit=50).
  std::string path;
  HeaderList headers;
  std::string body;
  std::string device_id;
  std::string role;
};

struct RemoteResponse {
  HeaderList headers;
  std::string body;
  std::uint16_t status = 200;
  friend bool operator==(const RemoteResponse&, const RemoteResponse&) = default;
};

// The request to run through the local router.
struct ReplayRequest {
  std::string method;
  std::string target;
  // host first, then the few device headers that pass.
  HeaderList headers;
  std::string body;
  RemotePrincipal principal;
};

// What the body checks read of the program at the moment of the check.
struct RemoteBodyChecks {
  // The app settings in their JSON form.
  std::function<json::Value()> app_settings;
  // The JSON form of the first stored alert rule with this id, if any.
  std::function<std::optional<json::Value>(std::string_view id)> alert_rule;
};

// An answer body carries at most this much; media ranges ask for at most 4 MiB.
inline constexpr std::size_t kRemoteBodyLimit = 8'388'608;
inline constexpr std::uint64_t kRemoteRangeSpan = 4'194'304;

// Role, method, path, role rule and the PC-only body checks; then the replay request with
// Host 127.0.0.1:{port} and only accept, content-type and (GET /media/…) range.
[[nodiscard]] std::variant<ReplayRequest, RemoteResponse> prepare_remote_request(const RemoteRequest& request,
                                                                                 std::uint16_t port,
                                                                                 const RemoteBodyChecks& checks);

// The router's answer cut to what goes back: six headers and a body of at most 8 MiB.
// `body` is nullopt when reading it failed or it grew past the limit.
[[nodiscard]] RemoteResponse remote_answer(std::uint16_t status, const HeaderList& headers,
                                           std::optional<std::string> body);

// The error's status, content-type application/json and the error record as JSON.
[[nodiscard]] RemoteResponse remote_error_response(const ApiError& error);

// A media range narrowed to at most 4 MiB; anything it can't read goes on as received.
[[nodiscard]] std::string limit_media_range(std::string_view value);

// RFC 9110 token characters, at least one.
[[nodiscard]] bool is_method_token(std::string_view method);

// Whether the settings body would change lan_access or api_keys_over_lan.
[[nodiscard]] bool changes_lan_settings(const json::Value& current_settings, std::string_view body);
// Whether the settings object turns crash_reports to "always" when it isn't already.
[[nodiscard]] bool turns_crash_reports_on(const json::Value& current_settings, const json::Value& body);
[[nodiscard]] bool body_turns_crash_reports_on(const json::Value& current_settings, std::string_view body);

// variation id → [custom_enabled, html, fields] of an alert rule's JSON form.
// A later element with the same id wins; anything but such an object gives an empty map.
[[nodiscard]] std::map<std::string, json::Value> custom_code_by_variation(const json::Value& rule);

// Whether a POST or PUT under /alert-rules adds or changes custom alert code.
[[nodiscard]] bool changes_custom_alert_code(std::string_view api_path, std::string_view body,
                                             const RemoteBodyChecks& checks);

}  // namespace qv::server
