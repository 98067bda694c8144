#include "qv/engine/features/failure_steps.hpp"

#include <system_error>
#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"
#include "qv/store/media/overlay_writes.hpp"

namespace qv::engine {

namespace {

constexpr std::string_view kTipPageRefused = "The relay refused the tip page settings.";

// Only a real folder is removed; a missing path, a file or a failure is left alone.
void remove_folder_quietly(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return;
  std::filesystem::remove_all(path, ec);
}

// A pack id names exactly one folder under packs/; anything else would reach elsewhere.
bool single_folder_name(const std::string& id) {
  return !id.empty() && id != "." && id != ".." && id.find('/') == std::string::npos &&
         id.find('\0') == std::string::npos;
}

}  // namespace

boost::asio::awaitable<void> roll_back_overlay_pack_import(std::filesystem::path data_folder, std::string pack_id,
                                                           std::vector<std::string> overlay_ids,
                                                           std::shared_ptr<store::Db> db) {
  if (single_folder_name(pack_id)) {
    remove_folder_quietly(data_folder / "studio" / "packs" / pack_id);
    remove_folder_quietly(data_folder / "fonts" / "packs" / pack_id);
  }
  for (std::string& id : overlay_ids) {
    auto job = [db, id = std::move(id)]() -> Result<void, StoreError> { return store::delete_overlay(*db, id); };
    auto deleted = co_await run_blocking(std::move(job));
    (void)deleted;  // an overlay already gone or a failed delete is left as it is
  }
}

void note_restore_failure(std::string_view item, std::optional<EngineError>& first_error,
                          Result<void, EngineError> outcome) {
  if (outcome) return;
  log::warn("quorvel_engine::store_catalog", "a Store restore step failed",
            {{"error", outcome.error().text()}, {"item", item}});
  if (!first_error) first_error.emplace(std::move(outcome).error());
}

std::string tip_page_relay_message(const json::Value& body) {
  const json::Value* error = body.find("error");
  const json::Value* message = error ? error->find("message") : nullptr;
  const std::string* text = message ? message->as_string() : nullptr;
  return text ? *text : std::string(kTipPageRefused);
}

}  // namespace qv::engine
