#pragma once
// A goal: a progress bar towards a count of follows, subs, tips or Bits, or a number moved
// by hand. `Goal` is the stored row (whole numbers, stricter); `GoalView` is the API form.
// Plain data.
#include <cstdint>
#include <optional>
#include <string>

#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::bot {

enum class GoalKind { Follows, Subs, Tips, Bits, Custom };
QV_JSON_ENUM(GoalKind, "follows", "subs", "tips", "bits", "custom")

// Exact, case-sensitive; otherwise the unknown-variant message listing the five names.
[[nodiscard]] Result<GoalKind, std::string> goal_kind_from_name(std::string_view name);

struct Goal {
  std::string id;
  std::string title;
  GoalKind kind = GoalKind::Follows;
  std::int64_t target = 0;
  std::int64_t current = 0;
  std::optional<std::string> currency;  // ISO 4217, `tips` goals only
  std::int64_t starts_at = 0;           // ms since the epoch
  std::optional<std::int64_t> ends_at;  // none: the goal has no end

  friend bool operator==(const Goal&, const Goal&) = default;
};
QV_JSON_RECORD(Goal,
               field("id", &Self::id),
               field("title", &Self::title),
               field("kind", &Self::kind),
               field("target", &Self::target),
               field("current", &Self::current),
               field("currency", &Self::currency),
               field("starts_at", &Self::starts_at),
               field("ends_at", &Self::ends_at))

struct GoalView {
  std::string id;
  std::string title;
  GoalKind kind = GoalKind::Follows;
  double target = 0;
  double current = 0;
  std::optional<std::string> currency;
  std::int64_t starts_at = 0;
  std::optional<std::int64_t> ends_at;

  friend bool operator==(const GoalView&, const GoalView&) = default;
};
QV_JSON_RECORD(GoalView,
               field("id", &Self::id, defaulted),
               field("title", &Self::title),
               field("kind", &Self::kind),
               field("target", &Self::target),
               field("current", &Self::current, defaulted),
               field("currency", &Self::currency),
               field("starts_at", &Self::starts_at, defaulted),
               field("ends_at", &Self::ends_at))

}  // namespace qv::bot
