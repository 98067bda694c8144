#pragma once
// Steps that run only after something else failed: taking back a half-done overlay
// pack import, the bookkeeping of a Store restore that carries on past failed steps,
// and the text shown when the relay refuses the tip page settings.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

// Removes the pack's folders (studio/packs/<id> and fonts/packs/<id>) right away, then
// deletes each created overlay in order; every failure is ignored and nothing is logged.
// The pack id must already be a checked single folder name. Await on the runtime.
boost::asio::awaitable<void> roll_back_overlay_pack_import(std::filesystem::path data_folder, std::string pack_id,
                                                           std::vector<std::string> overlay_ids,
                                                           std::shared_ptr<store::Db> db);

// A failed step is logged with the item and, when it is the first, kept in `first_error`.
void note_restore_failure(std::string_view item, std::optional<EngineError>& first_error,
                          Result<void, EngineError> outcome);

// The relay's "/error/message" when it is a string (empty included), else
// "The relay refused the tip page settings.".
[[nodiscard]] std::string tip_page_relay_message(const json::Value& body);

}  // namespace qv::engine
