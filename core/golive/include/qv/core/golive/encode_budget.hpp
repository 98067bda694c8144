#pragma once
// How much of the computer's encoding capacity the planned encodes use. Written into
// answers only, as `encode_budget` of the go-live view or `budget` of the quality options.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/golive/names.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct EncodeBudgetCheck {
  std::optional<double> limit_mpx_s;  // capacity in megapixels per second, when known
  std::optional<std::uint32_t> max_sessions;
  std::optional<std::string> note;
  BudgetSource source = BudgetSource::Unknown;
  BudgetStatus status = BudgetStatus::Unknown;
  double used_mpx_s = 0;
  std::uint32_t used_sessions = 0;
  bool operator==(const EncodeBudgetCheck&) const = default;
};
QV_JSON_RECORD(EncodeBudgetCheck,
               field("limit_mpx_s", &Self::limit_mpx_s),
               field("max_sessions", &Self::max_sessions),
               field("note", &Self::note, defaulted, omit_if_none),
               field("source", &Self::source),
               field("status", &Self::status),
               field("used_mpx_s", &Self::used_mpx_s),
               field("used_sessions", &Self::used_sessions))

// Inserts the check under `name` (`encode_budget` or `budget`).
void serialize_encode_budget(json::Object& o, std::string_view name, const EncodeBudgetCheck& b);

}  // namespace qv::golive
