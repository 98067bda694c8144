#include "qv/engine/methods/creator_links_read.hpp"

#include <utility>

#include "qv/store/state/creator_links_row.hpp"

namespace qv::engine {

boost::asio::awaitable<Result<settings::CreatorLinks, EngineError>> creator_links(Engine engine) {
  auto read = [](store::Db& db) { return store::load_creator_links(db); };
  auto links = co_await engine.with_db(std::move(read));
  co_return links;
}

}  // namespace qv::engine
