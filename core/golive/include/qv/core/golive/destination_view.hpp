#pragma once
// One destination as the go-live view shows it: its settings, what blocks it, the cap its
// platform puts on it, the quality it will really get and, while it streams, its health.
// Written into answers only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/golive/destination_quality.hpp"
#include "qv/core/golive/names.hpp"
#include "qv/core/golive/push_health.hpp"
#include "qv/core/golive/stream_quality.hpp"
#include "qv/json/pair.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

enum class IssueCode { Bitrate, Codec, Keyint };
QV_JSON_ENUM(IssueCode, "bitrate", "codec", "keyint")

// A problem of the current settings for one destination.
struct DestinationIssue {
  IssueCode code = IssueCode::Bitrate;
  std::string detail;
  std::optional<std::uint32_t> fix_kbps;  // the rate that would resolve a bit-rate issue
  std::string summary;
  bool operator==(const DestinationIssue&) const = default;
};
QV_JSON_RECORD(DestinationIssue,
               field("code", &Self::code),
               field("detail", &Self::detail),
               field("fix_kbps", &Self::fix_kbps, defaulted, omit_if_none),
               field("summary", &Self::summary))

// The largest picture a cap allows, written as [width, height].
struct Resolution {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Resolution&) const = default;
};

// The limit a destination's platform or transport puts on its stream.
struct QualityCap {
  std::string detail;
  std::optional<std::uint32_t> fps;
  std::uint32_t kbps = 0;
  std::optional<Resolution> resolution;
  bool separate_encode = false;
  std::string summary;
  bool operator==(const QualityCap&) const = default;
};

struct DestinationView {
  std::optional<std::string> account;  // for a custom destination, its server
  std::optional<std::string> backup_for;
  std::optional<std::string> blocked;  // why it cannot go live now
  std::optional<std::string> brand;
  Canvas canvas = Canvas::Main;
  std::optional<QualityCap> capped;
  bool connected = false;
  std::optional<std::string> direct;  // a direct transport's name ("whip")
  bool enabled = false;
  bool enhanced = false;
  std::optional<PushHealth> health;  // none while the destination does not stream
  std::string id;
  std::vector<DestinationIssue> issues;
  std::optional<std::string> key_note;
  DestinationKind kind = DestinationKind::Custom;
  bool light = false;
  bool lighter_for_route = false;
  std::string name;
  DestinationQuality quality = SameAsMain{};
  std::optional<std::string> quality_note;
  ResolvedQuality resolved_quality;
  std::vector<std::string> rules;
  std::optional<std::string> standby_for;  // display name of the destination it stands by for
  bool switching_quality = false;
  bool operator==(const DestinationView&) const = default;
};

// The view's object, members sorted by name.
[[nodiscard]] json::Value write_destination_view(const DestinationView& d);
// Inserts `destinations`, one object per record in list order.
void json_map_put_destinations(json::Object& o, const std::vector<DestinationView>& list);

}  // namespace qv::golive

namespace qv::json {

template <>
struct Codec<golive::Resolution>
    : PairCodec<golive::Resolution, std::uint32_t, std::uint32_t, &golive::Resolution::width,
                &golive::Resolution::height> {};

}  // namespace qv::json

namespace qv::golive {

QV_JSON_RECORD(QualityCap,
               field("detail", &Self::detail),
               field("fps", &Self::fps, defaulted, omit_if_none),
               field("kbps", &Self::kbps),
               field("resolution", &Self::resolution, defaulted, omit_if_none),
               field("separate_encode", &Self::separate_encode),
               field("summary", &Self::summary))

QV_JSON_RECORD(DestinationView,
               field("account", &Self::account),
               field("backup_for", &Self::backup_for, defaulted, omit_if_none),
               field("blocked", &Self::blocked),
               field("brand", &Self::brand, defaulted, omit_if_none),
               field("canvas", &Self::canvas),
               field("capped", &Self::capped),
               field("connected", &Self::connected),
               field("direct", &Self::direct, defaulted, omit_if_none),
               field("enabled", &Self::enabled),
               field("enhanced", &Self::enhanced, defaulted, omit_if_false),
               field("health", &Self::health),
               field("id", &Self::id),
               field("issues", &Self::issues),
               field("key_note", &Self::key_note, defaulted, omit_if_none),
               field("kind", &Self::kind),
               field("light", &Self::light, defaulted, omit_if_false),
               field("lighter_for_route", &Self::lighter_for_route, defaulted, omit_if_false),
               field("name", &Self::name),
               field("quality", &Self::quality),
               field("quality_note", &Self::quality_note, defaulted, omit_if_none),
               field("resolved_quality", &Self::resolved_quality),
               field("rules", &Self::rules),
               field("standby_for", &Self::standby_for, defaulted, omit_if_none),
               field("switching_quality", &Self::switching_quality))

}  // namespace qv::golive
