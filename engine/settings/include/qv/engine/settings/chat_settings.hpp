#pragma once
// The chat bot's configuration blobs written by their routes: moderation ("panic",
// "filter") and chat features ("loyalty", "welcome"; "tts" and "creator_links" are the
// store's save_tts_policy and save_creator_links). Each is one upsert of the whole record.
// Blocking: run on the blocking pool; the route holds the configuration lock around it.
#include <string_view>

#include "qv/core/bot/filter_config.hpp"
#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/bot/panic_config.hpp"
#include "qv/core/bot/welcome_config.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kPanicKey = "panic";
inline constexpr std::string_view kFilterKey = "filter";
inline constexpr std::string_view kLoyaltyKey = "loyalty";
inline constexpr std::string_view kWelcomeKey = "welcome";

[[nodiscard]] Result<void, StoreError> save_panic_config(store::Db& db, bot::PanicConfig config);
[[nodiscard]] Result<void, StoreError> save_filter_config(store::Db& db, bot::FilterConfig config);
[[nodiscard]] Result<void, StoreError> save_loyalty_config(store::Db& db, bot::LoyaltyConfig config);
[[nodiscard]] Result<void, StoreError> save_welcome_config(store::Db& db, bot::WelcomeConfig config);

}  // namespace qv::engine
