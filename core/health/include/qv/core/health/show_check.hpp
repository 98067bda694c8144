#pragma once
// One line of the show's pre-flight checks, and the disk-space line. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::health {

// A button that fixes the problem.
struct ShowCheckFix {
  std::string label;
  std::string href;
  friend bool operator==(const ShowCheckFix&, const ShowCheckFix&) = default;
};
QV_JSON_RECORD(ShowCheckFix, field("label", &Self::label), field("href", &Self::href))

struct ShowCheck {
  std::string id;
  std::string label;
  std::string status;  // "ok", "warn", "fail" or "skip"
  std::string detail;
  std::optional<ShowCheckFix> fix;  // written as null when none
  friend bool operator==(const ShowCheck&, const ShowCheck&) = default;
};
QV_JSON_RECORD(ShowCheck, field("id", &Self::id), field("label", &Self::label), field("status", &Self::status),
               field("detail", &Self::detail), field("fix", &Self::fix))

// Free space where recordings go (none when unknown) against the show's minimum.
[[nodiscard]] ShowCheck disk_space_check(std::optional<double> free_mb, std::uint32_t min_disk_gb);

}  // namespace qv::health
