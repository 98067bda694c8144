#pragma once
// The go-live status answer: the ingest, both canvases' live flags and statistics, every
// destination with its health, the encode groups and budget, the last upload check and
// the go-live options. Written into answers only; always all fifteen members.
#include <optional>
#include <string>
#include <vector>

#include "qv/core/golive/advanced.hpp"
#include "qv/core/golive/cut_state.hpp"
#include "qv/core/golive/destination_view.hpp"
#include "qv/core/golive/encode_budget.hpp"
#include "qv/core/golive/encode_group.hpp"
#include "qv/core/golive/stream_quality.hpp"
#include "qv/core/golive/upload_check.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct GoLiveView {
  std::optional<std::string> ingest;  // rtmp:// on loopback, for an outside encoder
  json::Value obs;                    // the link with a separately running OBS
  bool live = false;
  StreamParams stats;
  bool vertical_live = false;
  StreamParams vertical_stats;
  std::vector<DestinationView> destinations;
  std::vector<EncodeGroupView> encode_groups;
  EncodeBudgetCheck encode_budget;
  std::optional<AutoConfigUploadCheck> upload;
  bool protect = false;
  bool aitum_ok = false;
  CutState cut;
  Advanced advanced;
  bool auto_quality = false;
  bool operator==(const GoLiveView&) const = default;
};
QV_JSON_RECORD(GoLiveView,
               field("ingest", &Self::ingest),
               field("obs", &Self::obs),
               field("live", &Self::live),
               field("stats", &Self::stats),
               field("vertical_live", &Self::vertical_live),
               field("vertical_stats", &Self::vertical_stats),
               field("destinations", &Self::destinations),
               field("encode_groups", &Self::encode_groups),
               field("encode_budget", &Self::encode_budget),
               field("upload", &Self::upload),
               field("protect", &Self::protect),
               field("aitum_ok", &Self::aitum_ok),
               field("cut", &Self::cut),
               field("advanced", &Self::advanced),
               field("auto_quality", &Self::auto_quality))

[[nodiscard]] json::Value serialize_golive_status(const GoLiveView& v);

}  // namespace qv::golive
