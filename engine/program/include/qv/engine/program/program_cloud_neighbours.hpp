#pragma once
// What applying synced documents asks of the design methods: reloading the active alert
// design goes through them (built-in designs first, then the store). Overlay pages are
// not told here. Holds no engine; runtime tasks.
#include <memory>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/cloud/cloud_neighbours.hpp"

namespace qv::engine {

class DesignCatalog;

class ProgramCloudNeighbours final : public CloudNeighbours {
 public:
  explicit ProgramCloudNeighbours(std::shared_ptr<const DesignCatalog> catalog) : catalog_(std::move(catalog)) {}

  [[nodiscard]] boost::asio::awaitable<void> reload_active_alert_design(Engine engine) override;

 private:
  std::shared_ptr<const DesignCatalog> catalog_;
};

}  // namespace qv::engine
