#pragma once
// The kept result of the last encoder benchmark (settings row "studio_bench"). Plain
// value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::studio {

struct PersistedStudioBench {
  std::string encoder_id;
  bool is_software = false;
  // Written as null when not finite; such a row doesn't read back.
  double max_mpx_s = 0;
  // How many sessions worked at once; none when not measured.
  std::optional<std::uint32_t> max_sessions_ok;
  std::int64_t measured_at = 0;
  std::string host_sig;

  friend bool operator==(const PersistedStudioBench&, const PersistedStudioBench&) = default;
};
QV_JSON_RECORD(PersistedStudioBench,
    field("encoder_id", &Self::encoder_id),
    field("is_software", &Self::is_software, defaulted),
    field("max_mpx_s", &Self::max_mpx_s),
    field("max_sessions_ok", &Self::max_sessions_ok),
    field("measured_at", &Self::measured_at),
    field("host_sig", &Self::host_sig))

}  // namespace qv::studio
