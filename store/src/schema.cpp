#include "qv/store/schema.hpp"

namespace qv::store {
namespace {

// Configuration objects are whole JSON documents in one TEXT column; only what is looked
// up, ordered or must be unique gets a column of its own.
constexpr std::string_view kScript1 = R"sql(
CREATE TABLE settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE TABLE accounts (
  platform TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  login TEXT NOT NULL,
  display_name TEXT NOT NULL,
  avatar_url TEXT,
  scopes TEXT NOT NULL DEFAULT '[]',
  connected_at INTEGER NOT NULL
);
CREATE TABLE overlays (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  token TEXT NOT NULL UNIQUE,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL,
  widgets TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE TABLE alert_rules (
  id TEXT PRIMARY KEY,
  position INTEGER NOT NULL,
  rule TEXT NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE TABLE media (
  id TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  name TEXT NOT NULL,
  mime TEXT NOT NULL,
  bytes INTEGER NOT NULL,
  sha256 TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE events (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  platform TEXT NOT NULL,
  source_id TEXT,
  kind TEXT NOT NULL,
  origin TEXT NOT NULL,
  occurred_at INTEGER NOT NULL,
  received_at INTEGER NOT NULL,
  actor_id TEXT,
  actor_name TEXT,
  data TEXT NOT NULL
);
CREATE UNIQUE INDEX events_source ON events(platform, source_id) WHERE source_id IS NOT NULL;
CREATE INDEX events_kind_seq ON events(kind, seq);
CREATE INDEX events_actor ON events(platform, actor_id);
CREATE TABLE alert_queue (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  state TEXT NOT NULL
);
CREATE TABLE goals (
  id TEXT PRIMARY KEY,
  goal TEXT NOT NULL
);
CREATE TABLE goal_contributions (
  goal_id TEXT NOT NULL REFERENCES goals(id) ON DELETE CASCADE,
  platform TEXT NOT NULL,
  source_id TEXT NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY (goal_id, platform, source_id)
);
CREATE TABLE commands (
  id TEXT PRIMARY KEY,
  command TEXT NOT NULL
);
CREATE TABLE timers (
  id TEXT PRIMARY KEY,
  timer TEXT NOT NULL
);
CREATE TABLE counters (
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL
);
CREATE TABLE quotes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  text TEXT NOT NULL,
  added_by TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE TABLE viewers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  note TEXT NOT NULL DEFAULT ''
);
CREATE TABLE viewer_identities (
  platform TEXT NOT NULL,
  user_id TEXT NOT NULL,
  viewer_id INTEGER NOT NULL REFERENCES viewers(id) ON DELETE CASCADE,
  login TEXT NOT NULL,
  display_name TEXT NOT NULL,
  first_seen INTEGER NOT NULL,
  last_seen INTEGER NOT NULL,
  messages INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (platform, user_id)
);
CREATE TABLE tts_pending (
  id TEXT PRIMARY KEY,
  event_id TEXT NOT NULL,
  text TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
)sql";

constexpr std::string_view kScript2 = R"sql(
ALTER TABLE events ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;
CREATE INDEX events_hidden_kind_seq ON events(kind, hidden, seq);
)sql";

constexpr std::string_view kScript3 = R"sql(
ALTER TABLE events ADD COLUMN held INTEGER NOT NULL DEFAULT 0;
CREATE INDEX events_held ON events(held) WHERE held = 1;
ALTER TABLE viewer_identities ADD COLUMN timeouts INTEGER NOT NULL DEFAULT 0;
)sql";

constexpr std::string_view kScript4 = R"sql(
ALTER TABLE tts_pending ADD COLUMN platform TEXT;
ALTER TABLE tts_pending ADD COLUMN name TEXT;
ALTER TABLE tts_pending ADD COLUMN amount TEXT;
)sql";

constexpr std::string_view kScript5 = R"sql(
CREATE TABLE loyalty_balances (
  viewer_id INTEGER PRIMARY KEY REFERENCES viewers(id) ON DELETE CASCADE,
  points INTEGER NOT NULL DEFAULT 0 CHECK (points >= 0),
  updated_at INTEGER NOT NULL
);
CREATE INDEX loyalty_top ON loyalty_balances(points DESC);
CREATE TABLE loyalty_awards (
  platform TEXT NOT NULL,
  source_id TEXT NOT NULL,
  at INTEGER NOT NULL,
  PRIMARY KEY (platform, source_id)
);
CREATE INDEX viewer_identities_login ON viewer_identities(platform, login COLLATE NOCASE);
)sql";

constexpr std::string_view kScript6 = R"sql(
CREATE TABLE giveaway_spend (
  giveaway_id TEXT NOT NULL,
  viewer_id INTEGER NOT NULL REFERENCES viewers(id) ON DELETE CASCADE,
  amount INTEGER NOT NULL CHECK (amount > 0),
  at INTEGER NOT NULL,
  PRIMARY KEY (giveaway_id, viewer_id)
);
)sql";

constexpr std::string_view kScript7 = R"sql(
ALTER TABLE viewer_identities ADD COLUMN last_message_at INTEGER;
UPDATE viewer_identities SET last_message_at = last_seen WHERE messages > 0;
)sql";

constexpr std::string_view kScript8 = R"sql(
CREATE TABLE pending_points (
  platform TEXT NOT NULL,
  login TEXT NOT NULL COLLATE NOCASE,
  user_id TEXT,
  needs_match INTEGER NOT NULL DEFAULT 0,
  points INTEGER NOT NULL CHECK (points > 0),
  source TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (platform, login)
);
CREATE TABLE imported_tips (
  source TEXT NOT NULL,
  source_id TEXT NOT NULL,
  occurred_at INTEGER NOT NULL,
  name TEXT NOT NULL,
  amount_minor INTEGER NOT NULL CHECK (amount_minor >= 0),
  currency TEXT NOT NULL,
  message TEXT,
  provider TEXT NOT NULL,
  imported_at INTEGER NOT NULL,
  PRIMARY KEY (source, source_id)
);
)sql";

constexpr std::string_view kScript9 = R"sql(
CREATE TABLE designs (
  id TEXT PRIMARY KEY,
  kind TEXT NOT NULL CHECK (kind IN ('alert', 'theme', 'scene', 'widget')),
  name TEXT NOT NULL,
  data TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE INDEX designs_by_kind ON designs(kind, updated_at);
ALTER TABLE overlays ADD COLUMN design TEXT;
)sql";

constexpr std::string_view kScript10 = R"sql(
CREATE TABLE markers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  at INTEGER NOT NULL,
  stream_started_at INTEGER,
  kind TEXT NOT NULL,
  label TEXT NOT NULL,
  platform TEXT,
  clip INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX markers_by_time ON markers(at);
CREATE TABLE watch_time (
  platform TEXT NOT NULL,
  user_id TEXT NOT NULL,
  minutes INTEGER NOT NULL DEFAULT 0,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (platform, user_id)
);
)sql";

constexpr std::string_view kScript11 = R"sql(
CREATE TABLE autoreplies (
  id TEXT PRIMARY KEY,
  position INTEGER NOT NULL,
  rule TEXT NOT NULL
);
CREATE INDEX autoreplies_by_position ON autoreplies(position);
)sql";

constexpr std::string_view kScript12 = R"sql(
CREATE INDEX IF NOT EXISTS events_origin_hidden_kind_at ON events(origin, hidden, kind, occurred_at, seq);
)sql";

constexpr std::string_view kScript13 = R"sql(
CREATE TABLE api_keys (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  prefix TEXT NOT NULL,
  key_hash TEXT NOT NULL UNIQUE,
  scopes_json TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  expires_at INTEGER,
  last_used INTEGER,
  revoked_at INTEGER
);
CREATE INDEX idx_api_keys_created ON api_keys(created_at DESC);
CREATE TABLE api_key_audit (
  id TEXT PRIMARY KEY,
  key_id TEXT NOT NULL,
  key_name TEXT NOT NULL,
  method TEXT NOT NULL,
  path TEXT NOT NULL,
  status INTEGER NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX idx_api_key_audit_at ON api_key_audit(at DESC);
)sql";

constexpr std::string_view kScript14 = R"sql(
CREATE TABLE IF NOT EXISTS store_installs (
  item_id TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  format TEXT NOT NULL,
  title TEXT NOT NULL,
  version TEXT NOT NULL,
  creator_id TEXT NOT NULL,
  creator_name TEXT NOT NULL,
  package_sha256 TEXT NOT NULL,
  design_ids TEXT NOT NULL,
  rule_ids TEXT NOT NULL,
  plugin_id TEXT,
  displaced_defaults TEXT NOT NULL DEFAULT '[]',
  installed_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS store_undo (
  token TEXT PRIMARY KEY,
  action TEXT NOT NULL,
  item_id TEXT NOT NULL,
  item_title TEXT NOT NULL,
  snapshot_json TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS store_undo_created_at ON store_undo(created_at DESC);
)sql";

constexpr std::string_view kScript15 = R"sql(
CREATE TABLE IF NOT EXISTS channel_totals (
  platform TEXT NOT NULL,
  metric TEXT NOT NULL,
  value INTEGER,
  status TEXT NOT NULL,
  reason TEXT,
  rounded INTEGER NOT NULL DEFAULT 0,
  since_connected INTEGER NOT NULL DEFAULT 0,
  updated_at INTEGER,
  PRIMARY KEY (platform, metric)
);
)sql";

constexpr std::array<std::string_view, kSchemaVersion> kScripts = {
    kScript1, kScript2,  kScript3,  kScript4,  kScript5,  kScript6,  kScript7, kScript8,
    kScript9, kScript10, kScript11, kScript12, kScript13, kScript14, kScript15,
};

}  // namespace

const std::array<std::string_view, kSchemaVersion>& migration_scripts() { return kScripts; }

}  // namespace qv::store
