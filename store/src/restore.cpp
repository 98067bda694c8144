#include "qv/store/restore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <system_error>

#include "qv/json/parse.hpp"
#include "qv/store/backup.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/text/utf8.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An optional sign, then decimal digits that fit; anything else is 0.
std::int64_t time_part(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || (text.front() == '-' && text.size() == 1)) return 0;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return v;
}

std::optional<std::string> read_version(const fs::path& doc) {
  auto bytes = read_file_retrying(doc);
  if (!bytes) return std::nullopt;
  auto v = json::parse(*bytes);
  if (!v) return std::nullopt;
  const auto* version = v->find("version");
  if (version == nullptr || version->as_string() == nullptr) return std::nullopt;
  return *version->as_string();
}

StoreError file_error(const std::error_code& ec) { return StoreError::File{ec.message()}; }

Result<void, StoreError> sync_file(const fs::path& p) {
  int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return fail(file_error({errno, std::system_category()}));
  int r = ::fsync(fd);
  int saved = errno;
  ::close(fd);
  if (r != 0) return fail(file_error({saved, std::system_category()}));
  return {};
}

bool is_listed(const std::vector<BackupInfo>& list, std::string_view id) {
  return std::any_of(list.begin(), list.end(), [&](const BackupInfo& b) { return b.id == id; });
}

}  // namespace

std::string_view backup_reason_label(std::string_view reason) {
  if (reason == "daily") return "daily";
  if (reason == "manual") return "manual";
  if (reason == "replaced") return "restore";
  if (reason == "before-update") return "update";
  if (reason.ends_with("import")) return "import";
  if (reason.starts_with("before-v") && all_digits(reason.substr(8))) return "migration";
  return "other";
}

Result<std::vector<BackupInfo>, StoreError> list_backups(const fs::path& data_folder) {
  auto folder = data_folder / kBackupsFolder;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::vector<BackupInfo>{};
  fs::directory_iterator it(folder, ec);
  if (ec) return fail(file_error(ec));
  std::vector<BackupInfo> out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return fail(file_error(ec));
    auto name = utf8_lossy(it->path().filename().native());
    if (!name.ends_with(".db")) continue;
    BackupInfo info;
    info.id = name.substr(0, name.size() - 3);
    auto dash = info.id.find('-');
    std::string_view id_view(info.id);
    auto time_text = dash == std::string::npos ? id_view : id_view.substr(0, dash);
    auto reason_text = dash == std::string::npos ? std::string_view() : id_view.substr(dash + 1);
    auto size = it->file_size(ec);
    if (ec) return fail(file_error(ec));
    info.bytes = size;
    info.created_at = time_part(time_text);
    info.reason = std::string(backup_reason_label(reason_text));
    info.version = read_version(folder / (info.id + ".json"));
    out.push_back(std::move(info));
  }
  std::sort(out.begin(), out.end(), [](const BackupInfo& a, const BackupInfo& b) {
    if (a.created_at != b.created_at) return a.created_at > b.created_at;
    return a.id > b.id;
  });
  return out;
}

Result<void, StoreError> stage_restore(const fs::path& data_folder, std::string_view id) {
  auto list = QV_TRY(list_backups(data_folder));
  if (!is_listed(list, id)) return fail(StoreError::NotFound{"backup"});
  if (auto w = write_file_atomic(data_folder / kRestoreMarker, id); !w) return fail(file_error(w.error()));
  return {};
}

Result<std::optional<std::string>, StoreError> restore_on_start(const fs::path& data_folder) {
  auto marker = data_folder / kRestoreMarker;
  auto content = read_file_retrying(marker);
  if (!content || !is_valid_utf8(*content)) return std::optional<std::string>();
  std::string_view id = *content;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!id.empty() && blank(id.front())) id.remove_prefix(1);
  while (!id.empty() && blank(id.back())) id.remove_suffix(1);

  auto list = QV_TRY(list_backups(data_folder));
  if (!is_listed(list, id)) {
    if (auto r = remove_file_retrying(marker); !r) return fail(file_error(r.error()));
    return std::optional<std::string>();
  }

  auto restoring = data_folder / kRestoringFile;
  std::error_code ec;
  fs::copy_file(data_folder / kBackupsFolder / (std::string(id) + ".db"), restoring,
                fs::copy_options::overwrite_existing, ec);
  if (ec) return fail(file_error(ec));
  QV_TRY(sync_file(restoring));

  auto live = data_folder / kDatabaseFileName;
  if (fs::exists(live, ec)) {
    auto conn = open_connection(live, false);
    if (!conn) {
      const auto& kind = conn.error().kind;
      const auto* open = std::get_if<StoreError::Open>(&kind);
      const auto* sql = std::get_if<StoreError::Sql>(&kind);
      auto cause = open != nullptr ? open->message : sql != nullptr ? sql->message : conn.error().text();
      return fail(StoreError::BackupBeforeUpdate{std::move(cause)});
    }
    QV_TRY(backup_database(*conn, data_folder, "replaced"));
  }
  for (const char* companion : {"-wal", "-shm"}) {
    auto p = live;
    p += companion;
    fs::remove(p, ec);
  }
  if (auto r = rename_with_retry(restoring, live); !r) return fail(file_error(r.error()));
  if (auto r = remove_file_retrying(marker); !r) return fail(file_error(r.error()));
  return std::optional<std::string>(std::string(id));
}

}  // namespace qv::store
