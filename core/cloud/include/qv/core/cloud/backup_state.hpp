#pragma once
// The cloud-backup feature's own state, kept pretty-printed in cloud-backup/state.json:
// the saved recovery key, the automatic flag, the last outcome and an upload that can be
// resumed. Every member is written, absent ones as null. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::cloud::backup {

inline constexpr std::string_view kStateFileName = "state.json";

// The result of the last backup or restore.
struct Outcome {
  std::int64_t at = 0;  // Unix ms
  bool ok = false;
  std::string what;  // "upload" or "restore"
  std::optional<std::string> message;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};
QV_JSON_RECORD(Outcome, field("at", &Self::at), field("ok", &Self::ok), field("what", &Self::what),
               field("message", &Self::message))

// An upload under way, resumable after a restart.
struct Pending {
  std::string id;
  std::uint64_t part_size = 0;
  std::uint64_t bytes = 0;
  std::string sha256;
  std::string reason;  // "manual" or "automatic"
  std::string content_hash;
  std::vector<std::uint64_t> parts_done;

  friend bool operator==(const Pending&, const Pending&) = default;
};
QV_JSON_RECORD(Pending, field("id", &Self::id), field("part_size", &Self::part_size), field("bytes", &Self::bytes),
               field("sha256", &Self::sha256), field("reason", &Self::reason),
               field("content_hash", &Self::content_hash), field("parts_done", &Self::parts_done))

struct Saved {
  std::optional<std::string> saved_key;  // Bech32 recipient of the saved recovery key
  std::optional<std::string> wrapped_key;
  bool auto_backup = true;
  std::optional<std::string> last_hash;
  std::optional<std::int64_t> last_upload_at;  // Unix ms
  std::optional<Outcome> last;
  std::optional<Pending> upload;
  bool key_used = false;

  friend bool operator==(const Saved&, const Saved&) = default;
};
QV_JSON_RECORD_NAMED(Saved, "Saved", field("saved_key", &Self::saved_key, defaulted),
                     field("wrapped_key", &Self::wrapped_key, defaulted), field("auto", &Self::auto_backup, defaulted),
                     field("last_hash", &Self::last_hash, defaulted),
                     field("last_upload_at", &Self::last_upload_at, defaulted), field("last", &Self::last, defaulted),
                     field("upload", &Self::upload, defaulted), field("key_used", &Self::key_used, defaulted))

// The file's text: pretty-printed, two-space indent, no newline at the end.
[[nodiscard]] std::string write_state(const Saved& state);
[[nodiscard]] Result<Saved, json::Error> read_state(std::string_view text);

}  // namespace qv::cloud::backup
