#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "qv/core/chat/chat_command.hpp"
#include "qv/store/imports/tool_import_ops.hpp"
#include "qv/store/viewers/points.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/thousands.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

using Map = std::map<std::string, std::int64_t, std::less<>>;

constexpr std::string_view kNoPlatform = "Quorvel doesn't know which platform these points belong to.";
constexpr std::string_view kNoName = "It has no name.";
constexpr std::string_view kBot = "A chat bot; bots don't earn points in Quorvel.";
constexpr std::string_view kNothing = "They have 0 points, so there's nothing to bring over.";
constexpr std::string_view kSameBalance = "Quorvel already has the same balance.";
constexpr std::string_view kAlreadyWaiting = "Already waiting for them from an earlier import.";
constexpr std::string_view kNeedsMatch =
    "YouTube names aren't unique and this list has no channel id, so Quorvel won't pay it automatically. Add their "
    "points by hand from their viewer card once they chat.";

std::string clean_name(std::string_view name) {
  std::string_view s = trim_unicode_ws(name);
  while (s.starts_with('@')) s.remove_prefix(1);
  return std::string(trim_unicode_ws(s));
}

struct Known {
  Map by_user_id;
  Map by_login;
  Map waiting;  // pending login in lower case → points
};

Result<Known, StoreError> read_known(Connection& conn, Platform platform) {
  Known known;
  const std::string_view name = platform_name(platform);
  auto identities = QV_TRY(conn.query_rows(
      "SELECT user_id, login, viewer_id FROM viewer_identities WHERE platform = ?1 ORDER BY last_seen", {name}));
  // Later rows were seen more recently and win a shared key.
  for (const Row& row : identities) {
    auto user_id = QV_TRY(row.text(0));
    auto login = QV_TRY(row.text(1));
    auto viewer = QV_TRY(row.int64(2));
    known.by_user_id[user_id] = viewer;
    if (platform != Platform::YouTube) known.by_login[to_lower(trim_unicode_ws(login))] = viewer;
  }
  auto pending = QV_TRY(conn.query_rows("SELECT login, points FROM pending_points WHERE platform = ?1", {name}));
  for (const Row& row : pending) known.waiting[to_lower(QV_TRY(row.text(0)))] = QV_TRY(row.int64(1));
  return known;
}

Result<void, StoreError> write_pending(Connection& conn, Platform platform, std::string_view login,
                                       const std::optional<std::string>& user_id, bool needs_match, std::int64_t points,
                                       ImportSource source) {
  QV_TRY(conn.execute(
      "INSERT INTO pending_points(platform, login, user_id, needs_match, points, source, updated_at) VALUES (?1, ?2, "
      "?3, ?4, ?5, ?6, ?7) ON CONFLICT(platform, login) DO UPDATE SET points = excluded.points, user_id = "
      "excluded.user_id, needs_match = excluded.needs_match, source = excluded.source, updated_at = "
      "excluded.updated_at",
      {platform_name(platform), login, user_id, needs_match ? 1 : 0, points, source_stored_name(source), now_ms()}));
  return {};
}

}  // namespace

Result<void, StoreError> set_imported_points(Connection& conn, std::int64_t viewer_id, std::int64_t points) {
  return set_points(conn, viewer_id, std::clamp<std::int64_t>(points, 0, MAX_POINTS));
}

Result<void, StoreError> import_points(Connection& conn, const ToolImport& import, bool replace, bool write,
                                       ImportSection& section) {
  if (!import.platform) {
    for (const PointsRow& row : import.points) {
      ++section.found;
      section.skip(row.name, std::string(kNoPlatform));
    }
    return {};
  }
  const Platform platform = *import.platform;
  const std::string_view source = source_display_name(import.source);
  Known known = QV_TRY(read_known(conn, platform));

  std::set<std::string, std::less<>> row_keys;
  std::map<std::int64_t, std::string> used_by;  // viewer id → display name of the row that used it
  for (const PointsRow& row : import.points) {
    ++section.found;
    const std::string cleaned = clean_name(row.name);
    const std::string login_key = to_lower(cleaned);
    std::optional<std::string> user_id;
    if (row.user_id) {
      std::string trimmed(trim_unicode_ws(*row.user_id));
      if (!trimmed.empty()) user_id = std::move(trimmed);
    }
    if (login_key.empty() && !user_id) {
      section.skip(row.name, std::string(kNoName));
      continue;
    }
    const std::string display = cleaned.empty() ? *user_id : cleaned;
    const std::string row_key = user_id ? "id:" + *user_id : login_key;
    if (!row_keys.insert(row_key).second) {
      section.skip(display, std::string(source) + " lists " + display + " twice; the first balance was used.");
      continue;
    }
    if (chat::is_known_bot(login_key)) {
      section.skip(display, std::string(kBot));
      continue;
    }
    if (row.points <= 0) {
      section.skip(display, std::string(kNothing));
      continue;
    }
    const std::int64_t points = std::min(row.points, MAX_POINTS);

    const Map& lookup = user_id ? known.by_user_id : known.by_login;
    auto found = lookup.find(user_id ? *user_id : login_key);
    if (found != lookup.end()) {
      const std::int64_t viewer = found->second;
      if (auto earlier = used_by.find(viewer); earlier != used_by.end()) {
        section.skip(display, "Quorvel knows " + display + " and " + earlier->second + " as the same person; " +
                                  earlier->second + "'s balance was used.");
        continue;
      }
      used_by.emplace(viewer, display);
      auto balance = QV_TRY(store::points(conn, viewer)).value_or(0);
      if (balance == points) {
        section.skip(display, std::string(kSameBalance));
      } else if (balance <= 0) {
        ++section.new_;
        if (write) QV_TRY(set_imported_points(conn, viewer, points));
      } else {
        section.conflict(display,
                         "Quorvel has " + format_thousands(balance) + ", " + std::string(source) + " has " +
                             format_thousands(points) + ".",
                         replace);
        if (replace && write) QV_TRY(set_imported_points(conn, viewer, points));
      }
      continue;
    }

    const std::string pending_login = user_id ? "id:" + *user_id : cleaned;
    if (!user_id && platform == Platform::YouTube) {
      section.need_match(display + " (" + format_thousands(points) + ")", std::string(kNeedsMatch));
      if (write) QV_TRY(write_pending(conn, platform, pending_login, user_id, true, points, import.source));
      continue;
    }
    auto waiting = known.waiting.find(to_lower(pending_login));
    if (waiting == known.waiting.end()) {
      ++section.waiting;
      if (write) QV_TRY(write_pending(conn, platform, pending_login, user_id, false, points, import.source));
    } else if (waiting->second == points) {
      section.skip(display, std::string(kAlreadyWaiting));
    } else {
      section.conflict(display,
                       "An earlier import is holding " + format_thousands(waiting->second) + " for them; " +
                           std::string(source) + " has " + format_thousands(points) + ".",
                       replace);
      if (replace && write) QV_TRY(write_pending(conn, platform, pending_login, user_id, false, points, import.source));
    }
  }
  return {};
}

}  // namespace qv::store
