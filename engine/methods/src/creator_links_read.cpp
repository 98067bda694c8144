#include "qv/engine/methods/creator_links_read.hpp"

#include <utility>

#include "qv/store/settings_rows.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kCreatorLinksKey = "creator_links";

Result<settings::CreatorLinks, StoreError> read_links(store::Db& db) {
  auto text = QV_TRY(store::read_setting(db, kCreatorLinksKey));
  if (!text) return settings::CreatorLinks{};
  auto links = settings::CreatorLinks::deserialize(*text);
  if (!links) return fail(StoreError(links.error()));
  return std::move(*links);
}

}  // namespace

boost::asio::awaitable<Result<settings::CreatorLinks, EngineError>> creator_links(Engine engine) {
  auto read = [](store::Db& db) { return read_links(db); };
  auto links = co_await engine.with_db(std::move(read));
  co_return links;
}

}  // namespace qv::engine
