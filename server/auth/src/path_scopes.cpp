#include "qv/server/auth/path_scopes.hpp"

#include <array>
#include <cstddef>

#include "frame_fields.hpp"
#include "qv/server/auth/api_operations.hpp"

namespace qv::server {
namespace {

constexpr std::size_t kMaxPathBytes = 512;
constexpr std::size_t kMaxSegmentBytes = 200;

// No API key may call these, whatever its scopes.
constexpr std::array<PathRule, 64> kApiKeyClosedPaths{{
    {"*", "/api-keys"},
    {"*", "/api-keys/**"},
    {"*", "/session"},
    {"*", "/session/**"},
    {"*", "/accounts"},
    {"*", "/accounts/**"},
    {"*", "/vexa"},
    {"*", "/vexa/**"},
    {"*", "/tips"},
    {"*", "/tips/**"},
    {"*", "/discord"},
    {"*", "/discord/**"},
    {"*", "/obs/detect"},
    {"*", "/diagnostics"},
    {"*", "/diagnostics/**"},
    {"*", "/plugins"},
    {"*", "/plugins/**"},
    {"*", "/export"},
    {"*", "/import"},
    {"*", "/import/**"},
    {"*", "/designs/import"},
    {"*", "/designs/*/export"},
    {"*", "/backups/*/restore"},
    {"*", "/updates/*"},
    {"*", "/golive/ingest"},
    {"*", "/golive/destinations/*/quality"},
    {"*", "/golive/test"},
    {"*", "/golive/networks"},
    {"*", "/golive/advanced"},
    {"*", "/golive/obs/setup"},
    {"*", "/golive/obs/restore"},
    {"*", "/golive/vertical/obs/setup"},
    {"*", "/golive/vertical/obs/restore"},
    {"*", "/golive/ffmpeg"},
    {"*", "/studio/engine/settings"},
    {"*", "/studio/remote-control"},
    {"*", "/studio/remote-control/**"},
    {"*", "/studio/guests"},
    {"*", "/studio/guests/**"},
    {"*", "/studio/engine/log"},
    {"*", "/studio/engine/log/**"},
    {"*", "/studio/engine/pick-file"},
    {"*", "/studio/engine/web-window"},
    {"*", "/studio/engine/restart"},
    {"*", "/studio/engine/missing-files"},
    {"*", "/studio/engine/missing-files/**"},
    {"*", "/studio/engine/obs-collections"},
    {"*", "/studio/engine/obs-collections/**"},
    {"*", "/studio/engine/streamlabs-collections"},
    {"*", "/studio/engine/streamlabs-collections/**"},
    {"*", "/studio/engine/library/*/import"},
    {"*", "/studio/engine/library/*/export"},
    {"*", "/studio/engine/library/*/*/export"},
    {"*", "/studio/engine/library/collections/overlay/**"},
    {"*", "/studio/engine/screen-access/fix"},
    {"*", "/studio/engine/remux"},
    {"*", "/studio/engine/keys/capture"},
    {"PUT", "/obs"},
    {"POST", "/media"},
    {"POST", "/golive/destinations"},
    {"POST", "/golive/new-key"},
    {"POST", "/speech/models/*"},
    {"DELETE", "/golive/destinations/*"},
    {"DELETE", "/speech/models/*"},
}};

// read_only
constexpr std::array<PathRule, 71> kReadOnlyPaths{{
    {"GET", "/live"},
    {"GET", "/themes"},
    {"GET", "/updates"},
    {"GET", "/stats/session"},
    {"GET", "/channel-totals"},
    {"GET", "/recap"},
    {"GET", "/recap/summary"},
    {"GET", "/credits"},
    {"GET", "/insights/supporters"},
    {"GET", "/designs"},
    {"GET", "/designs/active-alert"},
    {"GET", "/designs/*"},
    {"GET", "/alert-rules"},
    {"GET", "/queue"},
    {"GET", "/events"},
    {"GET", "/events/*/why"},
    {"GET", "/goals"},
    {"GET", "/chat"},
    {"GET", "/chat/highlight"},
    {"GET", "/mod/bans"},
    {"GET", "/mod/panic"},
    {"GET", "/mod/panic/config"},
    {"GET", "/mod/held"},
    {"GET", "/mod/filters"},
    {"GET", "/viewers/*/*"},
    {"GET", "/viewers/*/*/note"},
    {"GET", "/commands"},
    {"GET", "/timers"},
    {"GET", "/autoreplies"},
    {"GET", "/autoreplies/starters"},
    {"GET", "/loyalty"},
    {"GET", "/loyalty/leaderboard"},
    {"GET", "/loyalty/viewers/*/*"},
    {"GET", "/polls/capabilities"},
    {"GET", "/polls/current"},
    {"GET", "/giveaways/current"},
    {"GET", "/welcome"},
    {"GET", "/tts"},
    {"GET", "/tts/pending"},
    {"GET", "/tts/voices"},
    {"GET", "/music"},
    {"GET", "/obs/scenes"},
    {"GET", "/obs/inputs"},
    {"GET", "/obs/stream"},
    {"GET", "/obs/health"},
    {"GET", "/golive"},
    {"GET", "/golive/quality-options"},
    {"GET", "/golive/picture"},
    {"GET", "/studio/engine"},
    {"GET", "/studio/engine/scenes"},
    {"GET", "/studio/engine/sources"},
    {"GET", "/studio/engine/stats"},
    {"GET", "/studio/engine/stream"},
    {"GET", "/transcript"},
    {"GET", "/counters"},
    {"GET", "/quotes"},
    {"GET", "/modules"},
    {"GET", "/stream-info"},
    {"GET", "/stream-info/categories"},
    {"GET", "/stream-info/categories/as"},
    {"GET", "/show"},
    {"GET", "/show/config"},
    {"GET", "/show/preflight"},
    {"GET", "/show/alerts"},
    {"GET", "/moments/config"},
    {"GET", "/moments/lane"},
    {"GET", "/moments/markers"},
    {"GET", "/moments/markers/export"},
    {"GET", "/automations"},
    {"GET", "/links"},
    {"GET", "/labels"},
}};

// chat
constexpr std::array<PathRule, 73> kChatPaths{{
    {"GET", "/live"},
    {"GET", "/chat"},
    {"GET", "/chat/highlight"},
    {"GET", "/mod/bans"},
    {"GET", "/mod/panic"},
    {"GET", "/mod/panic/config"},
    {"GET", "/mod/held"},
    {"GET", "/mod/filters"},
    {"GET", "/viewers/*/*"},
    {"GET", "/viewers/*/*/note"},
    {"GET", "/commands"},
    {"GET", "/timers"},
    {"GET", "/autoreplies"},
    {"GET", "/autoreplies/starters"},
    {"GET", "/loyalty"},
    {"GET", "/loyalty/leaderboard"},
    {"GET", "/loyalty/viewers/*/*"},
    {"GET", "/polls/capabilities"},
    {"GET", "/polls/current"},
    {"GET", "/giveaways/current"},
    {"GET", "/welcome"},
    {"GET", "/tts"},
    {"GET", "/tts/pending"},
    {"GET", "/tts/voices"},
    {"GET", "/counters"},
    {"GET", "/quotes"},
    {"GET", "/modules"},
    {"POST", "/chat/send"},
    {"POST", "/chat/highlight"},
    {"POST", "/mod/delete"},
    {"POST", "/mod/timeout"},
    {"POST", "/mod/ban"},
    {"POST", "/mod/unban"},
    {"POST", "/mod/panic"},
    {"POST", "/mod/held/*/release"},
    {"POST", "/mod/held/*/drop"},
    {"POST", "/commands"},
    {"POST", "/commands/starter"},
    {"POST", "/timers"},
    {"POST", "/autoreplies"},
    {"POST", "/autoreplies/try"},
    {"POST", "/loyalty/viewers/*/*/adjust"},
    {"POST", "/polls"},
    {"POST", "/polls/current/end"},
    {"POST", "/giveaways"},
    {"POST", "/giveaways/current/*"},
    {"POST", "/tts/preview"},
    {"POST", "/tts/*/approve"},
    {"POST", "/tts/*/reject"},
    {"POST", "/counters"},
    {"POST", "/counters/*/change"},
    {"POST", "/quotes"},
    {"PUT", "/mod/panic/config"},
    {"PUT", "/mod/filters"},
    {"PUT", "/viewers/*/*/note"},
    {"PUT", "/commands/*"},
    {"PUT", "/timers/*"},
    {"PUT", "/autoreplies/order"},
    {"PUT", "/autoreplies/*"},
    {"PUT", "/loyalty"},
    {"PUT", "/welcome"},
    {"PUT", "/tts"},
    {"PUT", "/counters/*"},
    {"PUT", "/quotes/*"},
    {"PUT", "/modules"},
    {"DELETE", "/chat/highlight"},
    {"DELETE", "/commands/*"},
    {"DELETE", "/timers/*"},
    {"DELETE", "/autoreplies/*"},
    {"DELETE", "/polls/current"},
    {"DELETE", "/giveaways/current"},
    {"DELETE", "/counters/*"},
    {"DELETE", "/quotes/*"},
}};

// alerts
constexpr std::array<PathRule, 38> kAlertsPaths{{
    {"GET", "/live"},
    {"GET", "/overlays"},
    {"GET", "/overlays/*"},
    {"GET", "/designs"},
    {"GET", "/designs/active-alert"},
    {"GET", "/designs/*"},
    {"GET", "/alert-rules"},
    {"GET", "/queue"},
    {"GET", "/events"},
    {"GET", "/events/*/why"},
    {"GET", "/goals"},
    {"GET", "/media"},
    {"GET", "/media/*"},
    {"GET", "/links"},
    {"GET", "/labels"},
    {"POST", "/overlays"},
    {"POST", "/overlays/*/regenerate-url"},
    {"POST", "/overlays/*/follow-design"},
    {"POST", "/designs"},
    {"POST", "/designs/*/duplicate"},
    {"POST", "/designs/*/use"},
    {"POST", "/alert-rules"},
    {"POST", "/alert-rules/*/clone-platform"},
    {"POST", "/test"},
    {"POST", "/queue/*"},
    {"POST", "/queue/*/remove"},
    {"POST", "/events/*/replay"},
    {"POST", "/goals"},
    {"POST", "/goals/*/adjust"},
    {"PUT", "/overlays/*"},
    {"PUT", "/designs/active-alert"},
    {"PUT", "/designs/*"},
    {"PUT", "/alert-rules/*"},
    {"PUT", "/goals/*"},
    {"DELETE", "/overlays/*"},
    {"DELETE", "/designs/*"},
    {"DELETE", "/alert-rules/*"},
    {"DELETE", "/goals/*"},
}};

// studio_control
constexpr std::array<PathRule, 56> kStudioControlPaths{{
    {"GET", "/live"},
    {"GET", "/studio/engine"},
    {"GET", "/studio/engine/scenes"},
    {"GET", "/studio/engine/sources"},
    {"GET", "/studio/engine/stats"},
    {"GET", "/studio/engine/scenes/*/items"},
    {"GET", "/studio/engine/scenes/*/audio"},
    {"GET", "/studio/engine/sources/*/status"},
    {"GET", "/studio/engine/sources/*/media"},
    {"GET", "/obs/scenes"},
    {"GET", "/obs/inputs"},
    {"GET", "/music"},
    {"GET", "/moments/config"},
    {"GET", "/moments/lane"},
    {"GET", "/moments/markers"},
    {"GET", "/moments/markers/export"},
    {"GET", "/show"},
    {"GET", "/show/preflight"},
    {"GET", "/show/alerts"},
    {"POST", "/studio/engine/scenes/*/current"},
    {"POST", "/studio/engine/sources/*/media"},
    {"POST", "/studio/engine/black"},
    {"POST", "/studio/engine/studio-mode/swap"},
    {"POST", "/studio/engine/studio-mode/transition"},
    {"POST", "/studio/engine/record"},
    {"POST", "/studio/engine/record/pause"},
    {"POST", "/studio/engine/record/split"},
    {"POST", "/studio/engine/record/chapter"},
    {"POST", "/studio/engine/replay"},
    {"POST", "/studio/engine/replay/save"},
    {"POST", "/studio/engine/virtualcam"},
    {"POST", "/studio/engine/live-alerts/silence"},
    {"POST", "/studio/engine/undo"},
    {"POST", "/studio/engine/redo"},
    {"POST", "/obs/scene"},
    {"POST", "/obs/source"},
    {"POST", "/obs/input/mute"},
    {"POST", "/obs/replay/save"},
    {"POST", "/obs/brb"},
    {"POST", "/overlays/*/add-to-obs"},
    {"POST", "/moments/lane/dismiss-all"},
    {"POST", "/moments/lane/*/dismiss"},
    {"POST", "/moments/markers"},
    {"POST", "/show/live-scene"},
    {"PUT", "/studio/engine/scenes/*/items/*/transform"},
    {"PUT", "/studio/engine/scenes/*/items/*/box"},
    {"PUT", "/studio/engine/scenes/*/items/*/crop"},
    {"PUT", "/studio/engine/scenes/*/items/*/order"},
    {"PUT", "/studio/engine/sources/*/audio"},
    {"PUT", "/studio/engine/transition"},
    {"PUT", "/studio/engine/studio-mode"},
    {"PUT", "/studio/engine/studio-mode/preview"},
    {"PUT", "/studio/engine/studio-mode/tbar"},
    {"PUT", "/music"},
    {"PUT", "/moments/config"},
    {"DELETE", "/moments/markers/*"},
}};

// go_live
constexpr std::array<PathRule, 37> kGoLivePaths{{
    {"GET", "/live"},
    {"GET", "/golive"},
    {"GET", "/golive/quality-options"},
    {"GET", "/golive/picture"},
    {"GET", "/stream-info"},
    {"GET", "/stream-info/categories"},
    {"GET", "/stream-info/categories/as"},
    {"GET", "/show"},
    {"GET", "/show/config"},
    {"GET", "/show/preflight"},
    {"GET", "/show/alerts"},
    {"GET", "/obs/stream"},
    {"GET", "/obs/health"},
    {"GET", "/studio/engine/stream"},
    {"GET", "/studio/engine/stats"},
    {"PUT", "/golive/destinations"},
    {"PUT", "/golive/protection"},
    {"PUT", "/golive/aitum"},
    {"PUT", "/golive/auto-quality"},
    {"PUT", "/golive/vertical/source"},
    {"PUT", "/golive/vertical/cut"},
    {"PUT", "/stream-info/presets/*"},
    {"PUT", "/show/config"},
    {"POST", "/golive/destinations/*/test"},
    {"POST", "/golive/upload-check"},
    {"POST", "/golive/resume/*"},
    {"POST", "/stream-info/apply"},
    {"POST", "/stream-info/presets"},
    {"POST", "/show/preflight/fix"},
    {"POST", "/show/start"},
    {"POST", "/show/countdown/*"},
    {"POST", "/show/live-scene"},
    {"POST", "/show/end"},
    {"POST", "/obs/stream"},
    {"POST", "/obs/health"},
    {"POST", "/studio/engine/stream"},
    {"DELETE", "/stream-info/presets/*"},
}};

// settings
constexpr std::array<PathRule, 11> kSettingsPaths{{
    {"GET", "/settings"},
    {"GET", "/links"},
    {"GET", "/themes"},
    {"GET", "/updates"},
    {"GET", "/backups"},
    {"GET", "/obs/switcher"},
    {"PUT", "/settings"},
    {"PUT", "/links"},
    {"PUT", "/obs/switcher"},
    {"POST", "/setup/complete"},
    {"POST", "/backups"},
}};

constexpr std::array<std::string_view, 3> kApiKeyOpenPaths{"/status", "/openapi.json", "/asyncapi.json"};

std::span<const PathRule> scope_paths(ApiKeyScope scope) {
  switch (scope) {
    case ApiKeyScope::ReadOnly:
      return kReadOnlyPaths;
    case ApiKeyScope::Chat:
      return kChatPaths;
    case ApiKeyScope::Alerts:
      return kAlertsPaths;
    case ApiKeyScope::StudioControl:
      return kStudioControlPaths;
    case ApiKeyScope::GoLive:
      return kGoLivePaths;
    case ApiKeyScope::Settings:
      return kSettingsPaths;
  }
  return {};
}

bool is_alnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

int hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool segment_ok(std::string_view segment) {
  if (segment.empty() || segment.size() > kMaxSegmentBytes || segment == "." || segment == "..") return false;
  constexpr std::string_view kMarks = "-_.~:@!$&'()*+,;=";
  for (std::size_t i = 0; i < segment.size(); ++i) {
    const auto c = static_cast<unsigned char>(segment[i]);
    if (is_alnum(c) || kMarks.find(static_cast<char>(c)) != std::string_view::npos) continue;
    if (c != '%' || i + 2 >= segment.size()) return false;
    const int hi = hex_value(static_cast<unsigned char>(segment[i + 1]));
    const int lo = hex_value(static_cast<unsigned char>(segment[i + 2]));
    if (hi < 0 || lo < 0) return false;
    // Escapes that would smuggle a control, a dot or a separator past the rules.
    const int decoded = hi * 16 + lo;
    if (decoded < 0x20 || decoded == '.' || decoded == '/' || decoded == '\\' || decoded == 0x7F) return false;
    i += 2;
  }
  return true;
}

// The segments of a pattern or template one by one, without allocating: leading '/'
// skipped, split at every '/'. Checks run over hundreds of rows per request.
class PatternSegments {
 public:
  explicit PatternSegments(std::string_view text) : rest_(text) {
    while (!rest_.empty() && rest_.front() == '/') rest_.remove_prefix(1);
  }

  [[nodiscard]] std::optional<std::string_view> next() {
    if (done_) return std::nullopt;
    const auto slash = rest_.find('/');
    const std::string_view segment = rest_.substr(0, slash);
    if (slash == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(slash + 1);
    }
    return segment;
  }
  [[nodiscard]] bool done() const { return done_; }

 private:
  std::string_view rest_;
  bool done_ = false;
};

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool is_template_parameter(std::string_view segment) {
  return segment.size() >= 2 && segment.front() == '{' && segment.back() == '}';
}

bool holds(std::span<const ApiKeyScope> scopes, std::initializer_list<ApiKeyScope> wanted) {
  for (ApiKeyScope s : scopes) {
    for (ApiKeyScope w : wanted) {
      if (s == w) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::vector<std::string_view>> split_api_path(std::string_view path) {
  if (path.empty() || path.front() != '/' || path == "/" || path.size() > kMaxPathBytes) return std::nullopt;
  std::vector<std::string_view> segments;
  std::string_view rest = path.substr(1);
  for (;;) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (!segment_ok(segment)) return std::nullopt;
    segments.push_back(segment);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return segments;
}

bool path_matches(std::string_view pattern, std::span<const std::string_view> segments) {
  PatternSegments parts(pattern);
  std::size_t i = 0;
  while (const auto part = parts.next()) {
    // A last ** stands for one or more further segments.
    if (*part == "**" && parts.done()) return segments.size() > i;
    if (i >= segments.size() || (*part != "*" && *part != segments[i])) return false;
    ++i;
  }
  return i == segments.size();
}

bool rule_matches(const PathRule& rule, std::string_view method, std::span<const std::string_view> segments) {
  if (rule.method != "*" && !equals_ignoring_ascii_case(rule.method, method)) return false;
  return path_matches(rule.path, segments);
}

bool any_rule_matches(std::span<const PathRule> rules, std::string_view method,
                      std::span<const std::string_view> segments) {
  for (const PathRule& rule : rules) {
    if (rule_matches(rule, method, segments)) return true;
  }
  return false;
}

bool is_key_method(std::string_view method) {
  return method == "GET" || method == "PUT" || method == "POST" || method == "DELETE";
}

std::string_view route_template(std::string_view path) {
  path = path.substr(0, path.find('?'));
  const auto segments = split_api_path(path);
  if (!segments) return "/(refused)";
  for (const ApiOperation& op : api_operations()) {
    PatternSegments parts(op.path);
    std::size_t i = 0;
    bool fits = true;
    while (const auto part = parts.next()) {
      fits = i < segments->size() && (is_template_parameter(*part) || *part == (*segments)[i]);
      if (!fits) break;
      ++i;
    }
    if (fits && i == segments->size()) return op.path;
  }
  return "/(unknown)";
}

bool key_scopes_allow(std::span<const ApiKeyScope> scopes, std::string_view method, std::string_view path) {
  if (scopes.empty()) return false;
  const auto segments = split_api_path(path);
  if (!segments || !is_key_method(method)) return false;
  if (any_rule_matches(kApiKeyClosedPaths, method, *segments)) return false;
  if (method == "GET") {
    for (std::string_view open : kApiKeyOpenPaths) {
      if (path == open) return true;
    }
  }
  for (ApiKeyScope scope : scopes) {
    if (any_rule_matches(scope_paths(scope), method, *segments)) return true;
  }
  return false;
}

bool frame_visible_to_scopes(std::span<const ApiKeyScope> scopes, std::string_view frame) {
  using enum ApiKeyScope;
  bool beyond_settings = false;
  for (ApiKeyScope s : scopes) beyond_settings = beyond_settings || s != Settings;
  if (!beyond_settings) return false;
  const auto root = detail::parse_frame_object(frame);
  if (!root) return false;
  const auto type = detail::string_at(*root, {"type"});
  if (!type) return false;
  const std::string_view t = *type;
  auto any_of = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
      if (t == n) return true;
    }
    return false;
  };
  if (any_of({"hello", "resync", "status"})) return true;
  if (t == "update") return holds(scopes, {ReadOnly});
  if (any_of({"brb", "lane", "show", "marker", "obs_health", "live_alert", "golive"})) {
    return holds(scopes, {ReadOnly, StudioControl, GoLive});
  }
  if (any_of({"held", "poll", "panic", "chatter", "giveaway", "smart_mod", "held_resolved", "chat_highlight"})) {
    return holds(scopes, {ReadOnly, Chat});
  }
  if (t == "counter") return holds(scopes, {ReadOnly, Chat, StudioControl});
  if (t == "tts_pending") return holds(scopes, {ReadOnly, Chat, Alerts});
  if (any_of({"queue", "goals"})) return holds(scopes, {ReadOnly, Alerts});
  if (t == "links") return holds(scopes, {ReadOnly, Alerts, Settings});
  if (t == "notice") {
    const auto key = detail::string_at(*root, {"data", "key"});
    if (key && key->starts_with("account:")) return false;
    if (key && *key == "panic") return holds(scopes, {ReadOnly, Chat});
    return holds(scopes, {ReadOnly, Alerts, StudioControl, GoLive});
  }
  if (t == "event") {
    if (holds(scopes, {ReadOnly})) return true;
    const auto kind = detail::string_at(*root, {"data", "kind", "type"});
    const bool chat_kind = kind && (*kind == "ban" || *kind == "chat_message" || *kind == "message_deleted" ||
                                    *kind == "user_messages_cleared");
    return chat_kind ? holds(scopes, {Chat}) : holds(scopes, {Alerts});
  }
  // account frames and every type not named above reach no scoped socket.
  return false;
}

}  // namespace qv::server
