#pragma once
// The live state of one destination's push as the go-live view shows it (written into
// answers): a state tagged by `state` with its own members, beside members every state has.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "qv/json/read.hpp"

namespace qv::golive {

struct PushWaiting {
  bool operator==(const PushWaiting&) const = default;
};
QV_JSON_RECORD_NAMED(PushWaiting, "PushState::Waiting")
struct PushConnecting {
  bool operator==(const PushConnecting&) const = default;
};
QV_JSON_RECORD_NAMED(PushConnecting, "PushState::Connecting")
struct PushLive {
  bool operator==(const PushLive&) const = default;
};
QV_JSON_RECORD_NAMED(PushLive, "PushState::Live")
struct PushReconnecting {
  std::uint32_t attempt = 0;
  std::uint64_t retry_in_ms = 0;
  std::string reason;
  bool operator==(const PushReconnecting&) const = default;
};
QV_JSON_RECORD_NAMED(PushReconnecting, "PushState::Reconnecting",
                     field("attempt", &Self::attempt),
                     field("retry_in_ms", &Self::retry_in_ms),
                     field("reason", &Self::reason))
struct PushFailed {
  std::uint32_t attempts = 0;
  std::string reason;
  std::optional<std::string> detail;
  bool refused = false;  // the server refused the stream
  bool operator==(const PushFailed&) const = default;
};
QV_JSON_RECORD_NAMED(PushFailed, "PushState::Failed",
                     field("attempts", &Self::attempts),
                     field("reason", &Self::reason),
                     field("detail", &Self::detail, defaulted, omit_if_none),
                     field("refused", &Self::refused, defaulted, omit_if_false))
struct PushStopped {
  bool operator==(const PushStopped&) const = default;
};
QV_JSON_RECORD_NAMED(PushStopped, "PushState::Stopped")
struct PushPaused {
  std::uint64_t until_ms = 0;  // not retried before this time
  std::string reason;
  bool operator==(const PushPaused&) const = default;
};
QV_JSON_RECORD_NAMED(PushPaused, "PushState::Paused",
                     field("until_ms", &Self::until_ms),
                     field("reason", &Self::reason))

using PushState =
    std::variant<PushWaiting, PushConnecting, PushLive, PushReconnecting, PushFailed, PushStopped, PushPaused>;
QV_JSON_TAGGED(PushState, "PushState", "state", "waiting", "connecting", "live", "reconnecting", "failed",
               "stopped", "paused")

// Transport figures, where the transport measures them; not-finite shares are null.
struct PushLink {
  std::uint32_t rtt_ms = 0;
  float lost_pct = 0;
  float resent_pct = 0;
  bool operator==(const PushLink&) const = default;
};
QV_JSON_RECORD(PushLink,
               field("rtt_ms", &Self::rtt_ms),
               field("lost_pct", &Self::lost_pct),
               field("resent_pct", &Self::resent_pct))

// The members every state has.
struct PushFigures {
  std::uint64_t dropped = 0;
  std::uint32_t kbps = 0;
  std::optional<PushLink> link;
  std::uint64_t since_ms = 0;     // entered the current state
  std::optional<std::string> via; // what the push runs over when not its usual route
  bool operator==(const PushFigures&) const = default;
};
QV_JSON_RECORD_NAMED(PushFigures, "PushHealth",
                     field("dropped", &Self::dropped),
                     field("kbps", &Self::kbps),
                     field("link", &Self::link, defaulted, omit_if_none),
                     field("since_ms", &Self::since_ms),
                     field("via", &Self::via, defaulted, omit_if_none))

// One object: the state's tag and members beside the figures.
struct PushHealth {
  PushState state = PushWaiting{};
  PushFigures figures;
  bool operator==(const PushHealth&) const = default;
};

}  // namespace qv::golive

namespace qv::json {

// Both halves are read from the same object; each skips the other's members.
template <>
struct Codec<golive::PushHealth> {
  static std::string expected() { return Codec<golive::PushState>::expected(); }

  template <class Node>
  static bool read(TreeReader& in, const Node& n, golive::PushHealth& out) {
    return Codec<golive::PushState>::read(in, n, out.state) && Codec<golive::PushFigures>::read(in, n, out.figures);
  }
  static bool read(TextReader& in, golive::PushHealth& out) {
    const int c = in.peek();
    if (c != '{' && c != '[') return in.fail_invalid_type(expected());
    Content whole;
    if (!in.content(whole)) return false;
    TreeReader tree(true);
    if (read(tree, whole, out)) return true;
    return in.adopt(std::move(tree.error()));
  }
  static void write(Writer& w, const golive::PushHealth& v) {
    std::visit(
        [&](const auto& alt) {
          using A = std::remove_cvref_t<decltype(alt)>;
          w.begin_object();
          w.key("state");
          w.string(tagged_of<golive::PushState>.names[v.state.index()]);
          Codec<A>::write_members(w, alt);
          Codec<golive::PushFigures>::write_members(w, v.figures);
          w.end_object();
        },
        v.state);
  }
  static Value to_value(const golive::PushHealth& v) {
    Value out = Codec<golive::PushState>::to_value(v.state);
    Codec<golive::PushFigures>::add_members(*out.as_object(), v.figures);
    return out;
  }
};

}  // namespace qv::json
