#include "qv/core/golive/names.hpp"

namespace qv::golive {

json::Value video_codec_str(VideoCodec c) { return json::to_value(c); }
json::Value destination_kind_str(DestinationKind k) { return json::to_value(k); }
json::Value measured_by_str(BudgetSource s) { return json::to_value(s); }

void json_map_put_code(json::Object& o, VideoCodec c) { o.insert_or_assign("code", video_codec_str(c)); }

void json_map_put_limited_by(json::Object& o, FitLimit l) { o.insert_or_assign("limited_by", json::to_value(l)); }

void json_map_put_vertical_source(json::Object& o, std::string_view name, VerticalSource s) {
  o.insert_or_assign(std::string(name), json::to_value(s));
}

void json_map_put_codec(json::Object& o, std::string_view name, const std::optional<VideoCodec>& c) {
  o.insert_or_assign(std::string(name), json::to_value(c));
}

void write_codec_member(json::Object& o, VideoCodec c) { o.insert_or_assign("codec", video_codec_str(c)); }

}  // namespace qv::golive
