#pragma once
// The texts a support report must never carry: the user's own names and every secret the
// program keeps. Blocking (keychain and file reads); call it on the blocking pool.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/engine/keychain/secret_store.hpp"

namespace qv::engine {

// The keychain entries searched for secrets, besides one "golive_dest_{id}" entry per
// go-live destination.
inline constexpr std::array<std::string_view, 13> kReportSecretEntries = {
    "twitch-tokens",    "youtube-tokens",    "kick-tokens",       "facebook-page",        "relay-install",
    "obs-password",     "discord-webhook",   "quorvel-account-session", "cloud-backup-key", "golive_ingest_key",
    "golive_obs_before", "golive_vertical_before", "guest-invites"};
inline constexpr std::string_view kDestinationEntryPrefix = "golive_dest_";

// Reads one environment variable; none when it is unset.
using EnvReader = std::function<std::optional<std::string>(const char* name)>;
[[nodiscard]] std::optional<std::string> read_env(const char* name);

// USER, USERNAME, LOGNAME and the folder name after "/home/", "/users/" or "\users\" in
// `data_dir` (found in any letter case); each only when at least 3 characters long, no
// duplicates.
[[nodiscard]] std::vector<std::string> redact_personal_paths(const std::filesystem::path& data_dir,
                                                             const EnvReader& env = read_env);

// From each entry: its trimmed text when that is at least 4 characters and not JSON, or
// every string of at least 4 characters inside it when it is a JSON object, list or
// string; plus the obs-websocket password of each OBS settings file that has one.
// Entries and files that can't be read are skipped.
[[nodiscard]] std::vector<std::string> collect_report_secrets(SecretStore& keychain,
                                                              const std::vector<std::string>& destination_ids,
                                                              const std::vector<std::filesystem::path>& obs_config_paths);

}  // namespace qv::engine
