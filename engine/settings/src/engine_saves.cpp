#include "qv/engine/settings/engine_saves.hpp"

#include <string>
#include <utility>

#include "qv/engine/settings/save_setting.hpp"
#include "qv/engine/settings/studio_settings.hpp"

namespace qv::engine {

boost::asio::awaitable<Result<void, EngineError>> save_counters(std::shared_ptr<store::Db> db,
                                                                std::vector<bot::CounterDef> counters) {
  return save_setting(std::move(db), std::string(kStudioCountersKey), std::move(counters));
}

boost::asio::awaitable<Result<void, EngineError>> save_stream_info_presets(std::shared_ptr<store::Db> db,
                                                                           settings::Saved saved) {
  return save_setting(std::move(db), std::string(kStreamInfoKey), std::move(saved));
}

}  // namespace qv::engine
