// Inserters and builders of the go-live answers' value trees.
#include <string>

#include "qv/core/golive/advanced.hpp"
#include "qv/core/golive/connection_test.hpp"
#include "qv/core/golive/cut_config.hpp"
#include "qv/core/golive/cut_state.hpp"
#include "qv/core/golive/destination_config.hpp"
#include "qv/core/golive/destination_quality.hpp"
#include "qv/core/golive/destination_view.hpp"
#include "qv/core/golive/encode_budget.hpp"
#include "qv/core/golive/encode_group.hpp"
#include "qv/core/golive/ffmpeg_status.hpp"
#include "qv/core/golive/golive_view.hpp"
#include "qv/core/golive/import_result.hpp"
#include "qv/core/golive/platform_broadcast.hpp"
#include "qv/core/golive/stream_quality.hpp"
#include "qv/core/golive/upload_check.hpp"

namespace qv::golive {

namespace {

template <class T>
void put(json::Object& o, std::string_view name, const T& v) {
  o.insert_or_assign(std::string(name), json::to_value(v));
}

}  // namespace

void serialize_destination_quality(json::Object& o, std::string_view name, const DestinationQuality& q) {
  put(o, name, q);
}
void write_destination_quality(json::Object& o, const DestinationQuality& q) { put(o, "quality", q); }

json::Value serialize_destination(const DestinationConfig& d) { return json::to_value(d); }

void json_map_put_cut_config(json::Object& o, std::string_view name, const CutConfig& c) { put(o, name, c); }
void write_cut_config(json::Object& o, const CutConfig& c) { put(o, "cut", c); }

void json_map_put_resolved_quality(json::Object& o, std::string_view name, const ResolvedQuality& q) {
  put(o, name, q);
}
void write_resolved_quality(json::Object& o, std::string_view name, const ResolvedQuality& q) { put(o, name, q); }
void write_quality_canvas_summary(json::Object& o, std::string_view name,
                                  const std::optional<QualityCanvasSummary>& s) {
  put(o, name, s);
}
json::Value write_stream_params(const StreamParams& p) { return json::to_value(p); }
void json_map_put_output_stats(json::Object& o, std::string_view name, const StreamParams& p) { put(o, name, p); }
void write_stream_params_member(json::Object& o, std::string_view name, const StreamParams& p) {
  put(o, name, p);
}

void json_map_put_advanced(json::Object& o, const Advanced& a) { put(o, "advanced", a); }

void write_schedule_broadcasts(json::Object& o, const std::vector<PlatformBroadcast>& broadcasts) {
  put(o, "broadcasts", broadcasts);
}

json::Value write_destination_view(const DestinationView& d) { return json::to_value(d); }
void json_map_put_destinations(json::Object& o, const std::vector<DestinationView>& list) {
  put(o, "destinations", list);
}

void json_map_put_encode_groups(json::Object& o, const std::vector<EncodeGroupView>& groups) {
  put(o, "encode_groups", groups);
}
void json_map_put_custom_limits(json::Object& o, const std::optional<CustomQualityLimits>& limits) {
  put(o, "custom_limits", limits);
}

void serialize_encode_budget(json::Object& o, std::string_view name, const EncodeBudgetCheck& b) {
  put(o, name, b);
}

json::Value serialize_upload_check(const AutoConfigUploadCheck& c) { return json::to_value(c); }
void json_map_put_upload_check(json::Object& o, std::string_view name,
                               const std::optional<AutoConfigUploadCheck>& c) {
  put(o, name, c);
}

json::Value serialize_model_status(const FfmpegStatus& s) { return json::to_value(s); }

void json_map_put_cut(json::Object& o, const CutState& c) { put(o, "cut", c); }

json::Value serialize_golive_status(const GoLiveView& v) { return json::to_value(v); }

json::Value serialize_srt_test(const ConnectionTestResult& r) { return json::to_value(r); }

json::Value serialize_import_result(const ImportResult& r) { return json::to_value(r); }

}  // namespace qv::golive
