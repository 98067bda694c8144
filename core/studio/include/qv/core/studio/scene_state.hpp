#pragma once
// How the studio's scenes look to the web page: one SceneEntry per scene of the
// overview, the transition choices, the transition matrix's rules and the T-bar. Written
// as values (keys sorted); only TransitionInfo is also read, by the scene editor.
// Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::studio {

struct TransitionInfo {
  // The transition kind's identifier, e.g. "fade_transition".
  std::string kind;
  std::uint32_t ms = 0;

  friend bool operator==(const TransitionInfo&, const TransitionInfo&) = default;
};
QV_JSON_RECORD(TransitionInfo,
    field("kind", &Self::kind),
    field("ms", &Self::ms))

struct SceneEntry {
  std::string name;
  // Top-level items.
  std::uint32_t items = 0;
  // On the program.
  bool current = false;
  // Studio mode's preview.
  bool preview = false;
  // The scene's own transition; none lets the matrix or the default apply.
  std::optional<TransitionInfo> transition;
  // Set when the override is a named transition.
  std::optional<std::string> transition_name;
};
QV_JSON_RECORD(SceneEntry,
    field("name", &Self::name),
    field("items", &Self::items),
    field("current", &Self::current),
    field("preview", &Self::preview),
    field("transition", &Self::transition),
    field("transition_name", &Self::transition_name, omit_if_none))

// One rule of the transition matrix; a side that is none stands for any scene.
struct TransitionRule {
  std::optional<std::string> from;
  std::optional<std::string> to;
  // The named transition to use.
  std::string transition;
};
QV_JSON_RECORD(TransitionRule,
    field("from", &Self::from),
    field("to", &Self::to),
    field("transition", &Self::transition))

// Studio mode's T-bar; at rest it is inactive at 0.
struct TbarState {
  bool active = false;
  // 0 at rest to 1 at the far end.
  float at = 0;
};
QV_JSON_RECORD(TbarState,
    field("active", &Self::active),
    field("at", &Self::at))

}  // namespace qv::studio
