#pragma once
// Transitions as the studio lists them (NamedTransition, only written, as a value) and
// a transition to use by kind and duration (SceneTransition, only read: the stored
// quick-transition list, the quick-transitions body, the optional member of switch
// bodies). Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

struct NamedTransition {
  std::string name;
  std::string kind;
  std::uint32_t ms = 300;
  // As stored with the transition, whatever its kind.
  json::Value settings;
  // The collection's current transition.
  bool is_default = false;
};
QV_JSON_RECORD(NamedTransition,
    field("name", &Self::name),
    field("kind", &Self::kind),
    field("ms", &Self::ms),
    field("settings", &Self::settings),
    field("default", &Self::is_default))

// A listed transition's duration: its own stored one, else the collection's
// `transition_duration` for the current transition (300 when absent) and 300 for the
// others; at most 20000.
[[nodiscard]] std::uint32_t named_transition_ms(std::optional<std::uint64_t> stored,
                                                std::optional<std::uint64_t> collection_duration, bool current);

struct SceneTransition {
  std::string kind;
  std::uint32_t ms = 0;

  friend bool operator==(const SceneTransition&, const SceneTransition&) = default;
};
QV_JSON_RECORD(SceneTransition,
    field("kind", &Self::kind),
    field("ms", &Self::ms))

}  // namespace qv::studio
