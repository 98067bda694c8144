#include "qv/engine/program/program_cloud_neighbours.hpp"

#include <utility>

#include "qv/engine/engine.hpp"
#include "qv/engine/methods/design_catalog.hpp"
#include "qv/engine/methods/design_methods.hpp"

namespace qv::engine {

boost::asio::awaitable<void> ProgramCloudNeighbours::reload_active_alert_design(Engine engine) {
  const DesignMethods methods(std::move(engine), catalog_);
  co_await methods.reload_active_alert_design();
}

}  // namespace qv::engine
