#pragma once
// A message an overlay page sends on its socket: where to resume (hello), an alert's
// progress (ack), or whether the page is shown (visibility). Read from the message
// text only; never written. Plain data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::designs {

enum class AckPhase : std::uint8_t { Started, Finished, Failed };
QV_JSON_ENUM(AckPhase, "started", "finished", "failed")

struct Hello {
  std::optional<std::uint64_t> since_seq;  // highest frame seq the page applied
  friend bool operator==(const Hello&, const Hello&) = default;
};
QV_JSON_RECORD_NAMED(Hello, "Inbound::Hello", field("since_seq", &Self::since_seq))

struct Ack {
  std::string alert_id;
  AckPhase phase{};
  friend bool operator==(const Ack&, const Ack&) = default;
};
QV_JSON_RECORD_NAMED(Ack, "Inbound::Ack", field("alert_id", &Self::alert_id), field("phase", &Self::phase))

struct Visibility {
  bool visible = false;
  friend bool operator==(const Visibility&, const Visibility&) = default;
};
QV_JSON_RECORD_NAMED(Visibility, "Inbound::Visibility", field("visible", &Self::visible))

struct Inbound {
  std::variant<Hello, Ack, Visibility> message;

  // One message: {"type": name, "data": {...}} with the two keys in either order (other
  // keys skipped), or [name, {...}].
  [[nodiscard]] static Result<Inbound, json::Error> deserialize(std::string_view text);

  friend bool operator==(const Inbound&, const Inbound&) = default;
};

}  // namespace qv::designs
