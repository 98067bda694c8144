#pragma once
// The go-live options behind the ordinary destination settings: protection rules, upload
// kept free, the local ingest port, per-destination connection options, service limits,
// the IP family and the network connection to send from. Every member has a default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "qv/core/golive/ip_family.hpp"
#include "qv/core/golive/rules.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct DestAdvanced {
  std::optional<std::string> server;  // ingest address used instead of the platform's
  std::uint32_t first_retry_s = 1;
  std::uint32_t max_retry_s = 30;     // each wait doubles up to this
  std::optional<std::string> backup;  // id of the destination that sends in this one's place
  bool simulcast = false;             // a WHIP destination also takes the lighter 720p stream
  bool operator==(const DestAdvanced&) const = default;
};
QV_JSON_RECORD(DestAdvanced,
               field("server", &Self::server, defaulted),
               field("first_retry_s", &Self::first_retry_s, defaulted),
               field("max_retry_s", &Self::max_retry_s, defaulted),
               field("backup", &Self::backup, defaulted, omit_if_none),
               field("simulcast", &Self::simulcast, defaulted, omit_if_false))

struct Advanced {
  Rules rules;
  std::uint8_t keep_free_pct = 20;  // percent of the measured upload left for game and chat
  std::uint16_t port = 1935;        // local ingest; takes effect at the next start
  std::map<std::string, DestAdvanced> per;  // keyed by destination id
  bool ignore_service_limits = false;
  IpFamily ip_family = IpFamily::Auto;
  std::optional<std::string> bind;  // none: automatic, moving on when a connection fails
  bool operator==(const Advanced&) const = default;
};
QV_JSON_RECORD(Advanced,
               field("rules", &Self::rules, defaulted),
               field("keep_free_pct", &Self::keep_free_pct, defaulted),
               field("port", &Self::port, defaulted),
               field("per", &Self::per, defaulted),
               field("ignore_service_limits", &Self::ignore_service_limits, defaulted),
               field("ip_family", &Self::ip_family, defaulted),
               field("bind", &Self::bind, defaulted))

// Inserts the options under `advanced` of a go-live answer.
void json_map_put_advanced(json::Object& o, const Advanced& a);

}  // namespace qv::golive
