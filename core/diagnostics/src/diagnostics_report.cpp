#include "qv/core/diagnostics/diagnostics_report.hpp"

namespace qv::diagnostics {

json::Value serialize_report(const DiagnosticsReport& r) { return json::to_value(r); }

std::string write_report_file(const DiagnosticsReport& r) {
  return json::write_text(r, {.layout = json::Layout::Pretty});
}

void json_map_put_encoders(json::Object& o, const std::vector<DiagnosticsEncoder>& list) {
  o.insert_or_assign("encoders", json::to_value(list));
}
void json_map_put_crashes(json::Object& o, const std::vector<CrashFileEntry>& list) {
  o.insert_or_assign("crashes", json::to_value(list));
}
void json_map_put_last_streams(json::Object& o, const std::vector<golive::StreamHealthRecord>& list) {
  o.insert_or_assign("last_streams", json::to_value(list));
}
void json_map_put_connectors(json::Object& o, const std::vector<ConnectorReportEntry>& list) {
  o.insert_or_assign("connectors", json::to_value(list));
}
void json_map_put_gpu(json::Object& o, const GpuReport& gpu) { o.insert_or_assign("gpu", json::to_value(gpu)); }
void json_map_put_audio(json::Object& o, const AudioReport& audio) {
  o.insert_or_assign("audio", json::to_value(audio));
}

}  // namespace qv::diagnostics
