#pragma once
// The outcome of a connection test of a server. Written into answers only.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::golive {

struct ConnectionTestResult {
  bool ok = false;
  std::optional<std::uint32_t> rtt_ms;          // when measured
  std::string message;
  std::optional<std::uint32_t> srt_latency_ms;  // suggested SRT latency for this link
  bool operator==(const ConnectionTestResult&) const = default;
};
QV_JSON_RECORD(ConnectionTestResult,
               field("ok", &Self::ok),
               field("rtt_ms", &Self::rtt_ms, defaulted, omit_if_none),
               field("message", &Self::message),
               field("srt_latency_ms", &Self::srt_latency_ms, defaulted, omit_if_none))

[[nodiscard]] json::Value serialize_srt_test(const ConnectionTestResult& r);

}  // namespace qv::golive
