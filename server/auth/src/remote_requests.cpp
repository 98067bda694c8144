#include "qv/server/auth/remote_requests.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "qv/errors/error_response.hpp"
#include "qv/json/parse.hpp"
#include "qv/server/auth/origin_policy.hpp"
#include "qv/text/ascii_case.hpp"

namespace qv::server {
namespace {

constexpr std::string_view kPcOnlyHintSettings = "Everything else in Settings works from here.";

ApiError not_for_role(std::string message, std::optional<std::string_view> hint = std::nullopt) {
  ApiError e{.status = 403, .code = "not_allowed_for_role", .message = std::move(message)};
  if (hint) e.hint = std::string(*hint);
  return e;
}

std::string_view trim_white(std::string_view s) {
  auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && white(s.front())) s.remove_prefix(1);
  while (!s.empty() && white(s.back())) s.remove_suffix(1);
  return s;
}

bool header_value_ok(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t') || b == 0x7F;
  });
}

// Origin-form only: the replay always starts with /api/v1, and a space or control
// byte would let the device split the request line.
bool request_target_ok(std::string_view target) {
  return !target.empty() && target.front() == '/' && std::none_of(target.begin(), target.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b == 0x7F;
  });
}

std::optional<std::uint64_t> range_number(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::optional<json::Value> parse_json(std::string_view body) {
  auto parsed = json::parse(body);
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

bool differs(const json::Value& body, const json::Value& current, std::string_view member) {
  const json::Value* wanted = body.find(member);
  if (wanted == nullptr) return false;
  const json::Value* now = current.find(member);
  return now == nullptr || !(*now == *wanted);
}

json::Value empty_triple() {
  return json::Value(json::Array{json::Value(false), json::Value(""), json::Value(json::Array{})});
}

}  // namespace

bool is_method_token(std::string_view method) {
  constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return !method.empty() && std::all_of(method.begin(), method.end(), [&](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != std::string_view::npos;
  });
}

std::string limit_media_range(std::string_view value) {
  const std::string_view v = trim_white(value);
  if (!v.starts_with("bytes=")) return std::string(value);
  const std::string_view s = v.substr(6);
  const auto dash = s.find('-');
  if (s.find(',') != std::string_view::npos || dash == std::string_view::npos) return std::string(value);
  const std::string_view start_text = trim_white(s.substr(0, dash));
  const std::string_view end_text = trim_white(s.substr(dash + 1));
  const auto start = range_number(start_text);
  const auto end = range_number(end_text);
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t kLast = kRemoteRangeSpan - 1;
  auto span_from = [&](std::uint64_t first) {
    const std::uint64_t last = first > kMax - kLast ? kMax : first + kLast;
    return "bytes=" + std::to_string(first) + "-" + std::to_string(last);
  };
  if (start && end_text.empty()) return span_from(*start);
  if (start && end && *end >= *start && *end - *start >= kRemoteRangeSpan) return span_from(*start);
  if (start_text.empty() && end && *end > kRemoteRangeSpan) return "bytes=-" + std::to_string(kRemoteRangeSpan);
  return std::string(value);
}

bool changes_lan_settings(const json::Value& current_settings, std::string_view body) {
  const auto parsed = parse_json(body);
  if (!parsed || parsed->as_object() == nullptr) return false;
  return differs(*parsed, current_settings, "lan_access") || differs(*parsed, current_settings, "api_keys_over_lan");
}

bool turns_crash_reports_on(const json::Value& current_settings, const json::Value& body) {
  const json::Value* wanted = body.find("crash_reports");
  if (wanted == nullptr || wanted->as_string() == nullptr || *wanted->as_string() != "always") return false;
  const json::Value* now = current_settings.find("crash_reports");
  return now == nullptr || now->as_string() == nullptr || *now->as_string() != "always";
}

bool body_turns_crash_reports_on(const json::Value& current_settings, std::string_view body) {
  const auto parsed = parse_json(body);
  if (!parsed || parsed->as_object() == nullptr) return false;
  return turns_crash_reports_on(current_settings, *parsed);
}

std::map<std::string, json::Value> custom_code_by_variation(const json::Value& rule) {
  std::map<std::string, json::Value> out;
  const json::Value* variations = rule.find("variations");
  if (variations == nullptr || variations->as_array() == nullptr) return out;
  for (const json::Value& element : *variations->as_array()) {
    if (element.as_object() == nullptr) {
      out.insert_or_assign(std::string(), empty_triple());
      continue;
    }
    const json::Value* id = element.find("id");
    const json::Value* enabled = element.find("custom_enabled");
    const json::Value* html = element.find("html");
    const json::Value* fields = element.find("fields");
    json::Array triple;
    triple.emplace_back(enabled != nullptr && enabled->as_bool() != nullptr ? *enabled->as_bool() : false);
    triple.emplace_back(html != nullptr && html->as_string() != nullptr ? *html->as_string() : std::string());
    triple.push_back(fields != nullptr ? *fields : json::Value(json::Array{}));
    out.insert_or_assign(id != nullptr && id->as_string() != nullptr ? *id->as_string() : std::string(),
                         json::Value(std::move(triple)));
  }
  return out;
}

bool changes_custom_alert_code(std::string_view api_path, std::string_view body, const RemoteBodyChecks& checks) {
  const auto parsed = parse_json(body);
  if (!parsed) return false;
  constexpr std::string_view kPrefix = "/alert-rules/";
  std::map<std::string, json::Value> stored;
  if (api_path.size() > 12 && api_path.starts_with(kPrefix) && checks.alert_rule) {
    if (const auto rule = checks.alert_rule(api_path.substr(kPrefix.size()))) stored = custom_code_by_variation(*rule);
  }
  const json::Value none = empty_triple();
  for (const auto& [id, triple] : custom_code_by_variation(*parsed)) {
    const auto it = stored.find(id);
    if (!(triple == (it == stored.end() ? none : it->second))) return true;
  }
  return false;
}

RemoteResponse remote_error_response(const ApiError& error) {
  const ErrorResponse rendered = ApiError::to_response(error);
  return RemoteResponse{
      .headers = {{"content-type", "application/json"}}, .body = rendered.body, .status = rendered.status};
}

std::variant<ReplayRequest, RemoteResponse> prepare_remote_request(const RemoteRequest& request, std::uint16_t port,
                                                                   const RemoteBodyChecks& checks) {
  const auto is_mod = remote_role_is_mod(request.role);
  if (!is_mod) return remote_error_response(not_for_role("Unknown device role."));
  if (!is_method_token(request.method)) return remote_error_response(role_refusal(*is_mod));

  const std::string_view full = request.path;
  const std::string_view path = full.substr(0, full.find('?'));
  if (path.size() < 7 || !path.starts_with("/api/v1")) {
    return remote_error_response(ApiError{.status = 404, .code = "no_route", .message = "There's no such API route."});
  }
  const std::string_view api_path = path.substr(7);
  if (!role_allows(*is_mod, request.method, api_path)) return remote_error_response(role_refusal(*is_mod));

  if (request.method == "PUT" && api_path == "/settings") {
    const json::Value current = checks.app_settings ? checks.app_settings() : json::Value();
    if (changes_lan_settings(current, request.body)) {
      return remote_error_response(not_for_role("LAN access can only change on the PC itself.", kPcOnlyHintSettings));
    }
    if (body_turns_crash_reports_on(current, request.body)) {
      return remote_error_response(
          not_for_role("Automatic crash reports can only be turned on on the PC itself.", kPcOnlyHintSettings));
    }
  }
  if ((request.method == "POST" || request.method == "PUT") && api_path.size() >= 12 &&
      api_path.starts_with("/alert-rules") && changes_custom_alert_code(api_path, request.body, checks)) {
    return remote_error_response(not_for_role("Custom alert code can only be added or changed on the PC itself.",
                                              "Everything else about an alert works from here."));
  }

  if (!request_target_ok(full)) {
    return remote_error_response(
        ApiError{.status = 400, .code = "invalid", .message = "That request couldn't be read."});
  }
  ReplayRequest replay{.method = request.method,
                       .target = request.path,
                       .headers = {},
                       .body = request.body,
                       .principal = RemotePrincipal{request.device_id, *is_mod}};
  replay.headers.emplace_back("host", "127.0.0.1:" + std::to_string(port));
  const bool media_get = request.method == "GET" && api_path.starts_with("/media/");
  for (const auto& [name, value] : request.headers) {
    const std::string lower = ascii_lower(name);
    if (!header_value_ok(value)) continue;
    if (lower == "accept" || lower == "content-type") {
      replay.headers.emplace_back(lower, value);
    } else if (lower == "range" && media_get) {
      std::string limited = limit_media_range(value);
      if (header_value_ok(limited)) replay.headers.emplace_back(lower, std::move(limited));
    }
  }
  return replay;
}

RemoteResponse remote_answer(std::uint16_t status, const HeaderList& headers, std::optional<std::string> body) {
  if (!body || body->size() > kRemoteBodyLimit) {
    return remote_error_response(
        ApiError{.status = 413,
                 .code = "too_large",
                 .message = "That's too big to open through Quorvel's servers (8 MB at most)."});
  }
  RemoteResponse out{.headers = {}, .body = std::move(*body), .status = status};
  constexpr std::array<std::string_view, 6> kPassed{"content-type",  "content-disposition", "content-range",
                                                    "accept-ranges", "retry-after",         "x-quota-reset"};
  for (std::string_view wanted : kPassed) {
    const auto it =
        std::find_if(headers.begin(), headers.end(), [&](const auto& h) { return ascii_lower(h.first) == wanted; });
    if (it != headers.end() && is_visible_ascii(it->second)) out.headers.emplace_back(wanted, it->second);
  }
  return out;
}

}  // namespace qv::server
