#pragma once
// Bringing the engine's in-memory configuration back in step with the database after a
// wholesale change (a data import, a pack import, a cloud-backup restore), then
// refreshing what is derived from it. Await on the runtime.
#include <functional>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/bot/auto_reply.hpp"
#include "qv/engine/settings/config_lock.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// What the engine does at each step of the reload.
struct ImportReloadSteps {
  // Blocking: reads the configuration from the store and gives back the step that puts
  // it in place of the in-memory copies (keeping the runtime state) under the engine
  // state's write lock.
  std::function<Result<std::function<void()>, StoreError>()> load;
  // Re-reads the active alert design into the engine's cached copy.
  std::function<boost::asio::awaitable<void>()> save_design;
  std::function<boost::asio::awaitable<Result<std::vector<bot::AutoReply>, EngineError>>()> list_autoreplies;
  // Checks and installs the auto-replies.
  std::function<void(std::vector<bot::AutoReply>)> compile_auto_replies;
  // Rebuilds the creator links; logs its own failure.
  std::function<boost::asio::awaitable<void>()> refresh_links;
};

// Holds `config_lock` throughout. A failed load changes nothing and runs no refresh; an
// auto-reply list that can't be read is logged and the installed ones are kept.
[[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> apply_import(ConfigLock& config_lock,
                                                                            ImportReloadSteps steps);

}  // namespace qv::engine
