#pragma once
// How busy the machine is, in percent. A plain value; any thread.
#include <optional>

namespace qv::engine {

struct MachineLoad {
  std::optional<double> cpu_percent;  // 0 to 100
  std::optional<double> gpu_percent;

  friend bool operator==(const MachineLoad&, const MachineLoad&) = default;
};

}  // namespace qv::engine
