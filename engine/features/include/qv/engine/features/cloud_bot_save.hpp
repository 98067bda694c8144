#pragma once
// Writing the cloud bot's sync status to its settings row. Failures are only logged:
// the next save writes the then current status whole. Await on the runtime.
#include <memory>

#include <boost/asio/awaitable.hpp>

#include <functional>

#include "qv/engine/settings/service_settings.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

// `copy_status` copies the engine's status under its lock and releases it at once.
boost::asio::awaitable<void> save_cloud_bot_state(std::function<CloudBotStatus()> copy_status,
                                                  std::shared_ptr<store::Db> db);

}  // namespace qv::engine
