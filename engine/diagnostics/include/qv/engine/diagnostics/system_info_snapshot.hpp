#pragma once
// The operating-system, graphics-adapter and sound-device facts of the support report,
// probed at most once every 30 seconds. Any thread; the lock is held only to copy the
// facts in or out, never while probing. `facts` may block (it probes).
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/diagnostics_report.hpp"

namespace qv::engine {

struct SystemFacts {
  diagnostics::OsInfo os;
  // Every member but `active_renderer`, which the studio's figures give.
  diagnostics::GpuReport gpu;
  std::vector<diagnostics::AudioDeviceReport> devices;
  bool enumeration_supported = false;
};

// Probes the facts; blocking.
using SystemProbe = std::function<SystemFacts()>;

// The operating system from uname and /etc/os-release ("linux" when it names none). The
// adapter and the sound devices come from the graphics and audio layers, which wire a
// probe of their own; this one leaves them empty.
[[nodiscard]] SystemFacts probe_os_facts();

// A software renderer: a CPU device, or a name (in any case) holding "swiftshader",
// "llvmpipe", "softpipe" or "basic render".
[[nodiscard]] bool is_software_adapter(std::string_view device_type, std::string_view name);

class SystemInfoSnapshot {
 public:
  static constexpr std::chrono::seconds kReuseFor{30};
  using Now = std::function<std::chrono::steady_clock::time_point()>;

  explicit SystemInfoSnapshot(SystemProbe probe = probe_os_facts, Now now = std::chrono::steady_clock::now);

  // The kept facts while younger than 30 s, else freshly probed ones, which replace them.
  [[nodiscard]] SystemFacts facts();

 private:
  struct Taken {
    SystemFacts facts;
    std::chrono::steady_clock::time_point at;
  };

  const SystemProbe probe_;
  const Now now_;
  std::mutex mutex_;
  std::optional<Taken> taken_;
};

}  // namespace qv::engine
