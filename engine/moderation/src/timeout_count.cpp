#include "qv/engine/moderation/timeout_count.hpp"

#include <utility>

#include "qv/log.hpp"
#include "qv/store/viewers/viewer_writes.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::actions";

}  // namespace

boost::asio::awaitable<void> count_timeout(Engine engine, Platform platform, std::string user_id) {
  auto job = [platform, user_id = std::move(user_id)](store::Db& db) {
    return store::count_timeout(db, platform, user_id);
  };
  auto counted = co_await engine.with_db(std::move(job));
  if (!counted) log::warn(kLogTarget, "couldn't count a timeout", {{"err", counted.error().text()}});
}

}  // namespace qv::engine
