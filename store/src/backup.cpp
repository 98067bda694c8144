#include "qv/store/backup.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "qv/log.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kLogTarget = "quorvel_store::backup";
constexpr std::size_t kReasonMax = 40;
constexpr std::size_t kKeepDaily = 7;
constexpr std::size_t kKeepOther = 10;
constexpr std::string_view kDailyEnding = "-daily.db";

void remove_quietly(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::remove(p, ec);
}

std::filesystem::path with_suffix(std::filesystem::path p, std::string_view suffix) {
  p += suffix;
  return p;
}

}  // namespace

std::string clean_backup_reason(std::string_view reason) {
  std::string out;
  for (char c : reason) {
    if (out.size() == kReasonMax) break;
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (keep) out += c;
  }
  return out;
}

Result<std::filesystem::path, StoreError> backup_database(Connection& conn, const std::filesystem::path& data_folder,
                                                          std::string_view reason) {
  return backup_database_at(conn, data_folder, reason, now_ms());
}

Result<std::filesystem::path, StoreError> backup_database_at(Connection& conn, const std::filesystem::path& data_folder,
                                                             std::string_view reason, std::int64_t unix_ms) {
  auto folder = data_folder / kBackupsFolder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail(StoreError::BackupBeforeUpdate{ec.message()});

  auto stem = std::to_string(unix_ms) + "-" + clean_backup_reason(reason);
  auto file_name = stem + ".db";
  auto target = folder / file_name;
  auto version_doc = folder / (stem + ".json");
  auto work = with_suffix(target, ".partial");
  remove_quietly(work);

  if (auto r = conn.execute("VACUUM INTO ?1", {work.string()}); !r) {
    remove_quietly(work);
    return fail(StoreError::BackupBeforeUpdate{r.error().text()});
  }
  if (std::filesystem::exists(target, ec) || std::filesystem::exists(version_doc, ec)) {
    remove_quietly(work);
    return fail(StoreError::BackupBeforeUpdate{"a backup named " + file_name + " is already there; try again"});
  }
  std::string version_text = R"({"version":")" QV_STORE_APP_VERSION R"("})";
  if (auto w = write_file_atomic(version_doc, version_text); !w) {
    log::warn(kLogTarget, "couldn't write the backup's version", {{"error", w.error().message()}});
  }
  if (auto m = rename_with_retry(work, target); !m) {
    remove_quietly(version_doc);
    return fail(StoreError::BackupBeforeUpdate{m.error().message()});
  }
  QV_TRY(prune_backups(folder));
  return target;
}

Result<void, StoreError> prune_backups(const std::filesystem::path& backups_folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(backups_folder, ec);
  if (ec) return fail(StoreError::File{ec.message()});
  std::vector<std::string> names;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    auto name = it->path().filename().string();
    if (name.ends_with(".db")) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), std::greater<>());
  std::size_t daily = 0;
  std::size_t other = 0;
  for (const auto& name : names) {
    bool is_daily = name.ends_with(kDailyEnding);
    auto& kept = is_daily ? daily : other;
    if (kept < (is_daily ? kKeepDaily : kKeepOther)) {
      ++kept;
      continue;
    }
    remove_quietly(backups_folder / name);
    remove_quietly(backups_folder / (name.substr(0, name.size() - 3) + ".json"));
  }
  return {};
}

}  // namespace qv::store
