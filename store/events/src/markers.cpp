#include "qv/store/events/markers.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "qv/store/rows/last_rowid.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"
#include "watch_upsert.hpp"

namespace qv::store {
namespace {

std::string_view marker_kind_name(studio::MarkerKind k) {
  static constexpr std::string_view kNames[] = {"tip",           "superchat",  "bits", "gift",   "raid",
                                                "first_chatter", "chat_spike", "clip", "manual", "scene"};
  return kNames[static_cast<std::size_t>(k)];
}

}  // namespace

std::string clean_marker_label(std::string_view label) {
  const std::string_view kept = truncate_chars(label, kMarkerLabelChars);
  std::string out;
  out.reserve(kept.size());
  for (std::size_t i = 0; i < kept.size();) {
    auto ch = decode_char(kept, i);
    if (ch.valid && is_control(ch.value)) {
      out.push_back(' ');
    } else {
      out.append(kept.substr(i, ch.size));
    }
    i += ch.size;
  }
  return std::string(trim_unicode_ws(out));
}

Result<studio::StreamMarker, StoreError> add_marker(Db& db, studio::MarkerKind kind, std::string_view label,
                                                    std::optional<Platform> platform,
                                                    std::optional<std::int64_t> stream_started_at, bool clip) {
  studio::StreamMarker m;
  m.at = now_ms();
  m.kind = kind;
  m.label = clean_marker_label(label);
  m.platform = platform;
  m.clip = clip;
  if (stream_started_at) {
    std::int64_t offset = 0;
    if (__builtin_sub_overflow(m.at, *stream_started_at, &offset)) offset = std::numeric_limits<std::int64_t>::max();
    m.offset_ms = std::max<std::int64_t>(offset, 0);
  }
  std::optional<std::string_view> platform_key;
  if (platform) platform_key = platform_name(*platform);
  auto id = db.write_transaction([&](Connection& c) -> Result<std::int64_t, StoreError> {
    QV_TRY(c.execute(
        "INSERT INTO markers(at, stream_started_at, kind, label, platform, clip) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        {m.at, stream_started_at, marker_kind_name(kind), m.label, platform_key, clip}));
    QV_TRY(c.execute("DELETE FROM markers WHERE id <= (SELECT MAX(id) - 20000 FROM markers)"));
    return last_insert_rowid(c);
  });
  if (!id) return fail(std::move(id).error());
  m.id = *id;
  return m;
}

Result<void, StoreError> mark_marker_clipped(Db& db, std::int64_t id) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("UPDATE markers SET clip = 1 WHERE id = ?1", {id}));
    return {};
  });
}

Result<void, StoreError> delete_marker(Db& db, std::int64_t id) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    if (QV_TRY(c.execute("DELETE FROM markers WHERE id = ?1", {id})) == 0) return fail(StoreError::NotFound{"marker"});
    return {};
  });
}

Result<std::uint64_t, StoreError> add_watch_minutes(Db& db, const std::vector<WatchAccount>& accounts,
                                                    std::int64_t minutes) {
  if (accounts.empty()) return std::uint64_t{0};
  const std::int64_t now = now_ms();
  return db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    for (const auto& a : accounts) {
      QV_TRY(
          c.execute("INSERT INTO watch_time(platform, user_id, minutes, updated_at) VALUES (?1, ?2, ?3, ?4) ON "
                    "CONFLICT(platform, user_id) DO UPDATE SET minutes = MIN(watch_time.minutes + excluded.minutes, "
                    "100000000), updated_at = excluded.updated_at",
                    {platform_name(a.platform), a.user_id, minutes, now}));
    }
    return static_cast<std::uint64_t>(accounts.size());
  });
}

}  // namespace qv::store
