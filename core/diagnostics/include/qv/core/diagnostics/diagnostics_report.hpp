#pragma once
// The diagnostics report: likely causes, program and system, graphics, encoders, sound,
// the last streams, crash files, connections, logs taken along, free disk space and how
// the last run ended. The routes answer with its value tree; the support archive holds
// its pretty text as `report.json`. Written only. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/golive/stream_health.hpp"
#include "qv/json/read.hpp"

namespace qv::diagnostics {

enum class CauseSeverity : std::uint8_t { Critical, Warning, Info };
QV_JSON_ENUM(CauseSeverity, "critical", "warning", "info")

struct LikelyCause {
  CauseSeverity severity = CauseSeverity::Info;
  std::string code;  // fixed snake_case identifier for support staff
  std::string title;
  std::string detail;
  std::string recommendation;
  bool operator==(const LikelyCause&) const = default;
};
QV_JSON_RECORD(LikelyCause,
               field("severity", &Self::severity),
               field("code", &Self::code),
               field("title", &Self::title),
               field("detail", &Self::detail),
               field("recommendation", &Self::recommendation))

struct AppInfo {
  std::string version;
  std::string os;  // the operating-system family the program was built for
  std::string arch;
  std::string build_mode;
  bool operator==(const AppInfo&) const = default;
};
QV_JSON_RECORD(AppInfo,
               field("version", &Self::version),
               field("os", &Self::os),
               field("arch", &Self::arch),
               field("build_mode", &Self::build_mode))

struct OsInfo {
  std::string name;
  std::string version;
  std::string long_version;
  std::string kernel_version;
  bool operator==(const OsInfo&) const = default;
};
QV_JSON_RECORD(OsInfo,
               field("name", &Self::name),
               field("version", &Self::version),
               field("long_version", &Self::long_version),
               field("kernel_version", &Self::kernel_version))

// The adapter the compositor runs on, named as the graphics layer names it.
struct GpuReport {
  std::string name;
  std::string backend;
  std::string device_type;
  std::string driver;
  std::string driver_info;
  bool is_software = false;
  std::optional<std::string> active_renderer;
  bool operator==(const GpuReport&) const = default;
};
QV_JSON_RECORD(GpuReport,
               field("name", &Self::name),
               field("backend", &Self::backend),
               field("device_type", &Self::device_type),
               field("driver", &Self::driver),
               field("driver_info", &Self::driver_info),
               field("is_software", &Self::is_software),
               field("active_renderer", &Self::active_renderer))

struct AudioDeviceReport {
  std::string kind;
  std::string name;
  bool is_default = false;
  std::optional<std::uint32_t> sample_rate_hz;
  std::vector<std::uint32_t> supported_sample_rates_hz;
  std::optional<std::uint16_t> channels;
  bool operator==(const AudioDeviceReport&) const = default;
};
QV_JSON_RECORD(AudioDeviceReport,
               field("kind", &Self::kind),
               field("name", &Self::name),
               field("is_default", &Self::is_default),
               field("sample_rate_hz", &Self::sample_rate_hz),
               field("supported_sample_rates_hz", &Self::supported_sample_rates_hz),
               field("channels", &Self::channels))

struct AudioReport {
  std::uint32_t studio_sample_rate_hz = 0;
  std::optional<std::string> monitoring_device;
  std::vector<AudioDeviceReport> devices;  // in the listing's order
  bool enumeration_supported = false;
  bool operator==(const AudioReport&) const = default;
};
QV_JSON_RECORD(AudioReport,
               field("studio_sample_rate_hz", &Self::studio_sample_rate_hz),
               field("monitoring_device", &Self::monitoring_device),
               field("devices", &Self::devices),
               field("enumeration_supported", &Self::enumeration_supported))

struct DiagnosticsEncoder {
  std::string codec;  // "H.264", "HEVC"
  bool hardware = false;
  std::string id;
  std::string label;
  bool selected = false;
  bool operator==(const DiagnosticsEncoder&) const = default;
};
QV_JSON_RECORD(DiagnosticsEncoder,
               field("codec", &Self::codec),
               field("hardware", &Self::hardware),
               field("id", &Self::id),
               field("label", &Self::label),
               field("selected", &Self::selected))

struct CrashFileEntry {
  std::string filename;
  std::optional<std::int64_t> modified_ms;  // none when the file system gave none
  std::uint64_t size_bytes = 0;
  std::string kind;
  bool included_in_zip = false;
  std::optional<std::string> summary;
  bool operator==(const CrashFileEntry&) const = default;
};
QV_JSON_RECORD(CrashFileEntry,
               field("filename", &Self::filename),
               field("modified_ms", &Self::modified_ms),
               field("size_bytes", &Self::size_bytes),
               field("kind", &Self::kind),
               field("included_in_zip", &Self::included_in_zip),
               field("summary", &Self::summary))

struct ConnectorReportEntry {
  Platform platform = Platform::Twitch;
  std::string state;  // as the connector reports it
  std::optional<std::string> detail;
  bool operator==(const ConnectorReportEntry&) const = default;
};
QV_JSON_RECORD(ConnectorReportEntry,
               field("platform", &Self::platform),
               field("state", &Self::state),
               field("detail", &Self::detail))

using CrashFileInfo = CrashFileEntry;
using CrashDumpInfo = CrashFileEntry;
using ConnectorDiagnostic = ConnectorReportEntry;
using ConnectorHealth = ConnectorReportEntry;
using GpuInfo = GpuReport;
using EncoderInfo = DiagnosticsEncoder;
using AudioInfo = AudioReport;
using AudioDeviceInfo = AudioDeviceReport;

struct SupportReportDraft;  // support_report.hpp

struct DiagnosticsReport {
  std::int64_t generated_at = 0;  // ms since the Unix epoch
  std::vector<LikelyCause> likely_causes;
  AppInfo app;
  OsInfo os;
  GpuReport gpu;
  std::vector<DiagnosticsEncoder> encoders;
  AudioReport audio;
  std::vector<golive::StreamHealthRecord> last_streams;
  std::vector<CrashFileEntry> crashes;
  std::vector<ConnectorReportEntry> connectors;
  std::vector<std::string> logs_included;
  std::optional<std::uint64_t> disk_free_mb;  // none when it could not be learned
  bool safe_mode = false;
  bool unclean_exit = false;
  bool operator==(const DiagnosticsReport&) const = default;

  // The finished report: the newest 5 streams, the likely causes, every free text
  // redacted. Defined in support_report.cpp.
  [[nodiscard]] static DiagnosticsReport finish(SupportReportDraft draft, const std::vector<std::string>& known_secrets,
                                                const std::vector<std::string>& user_names);
};
QV_JSON_RECORD(DiagnosticsReport,
               field("generated_at", &Self::generated_at),
               field("likely_causes", &Self::likely_causes),
               field("app", &Self::app),
               field("os", &Self::os),
               field("gpu", &Self::gpu),
               field("encoders", &Self::encoders),
               field("audio", &Self::audio),
               field("last_streams", &Self::last_streams),
               field("crashes", &Self::crashes),
               field("connectors", &Self::connectors),
               field("logs_included", &Self::logs_included),
               field("disk_free_mb", &Self::disk_free_mb),
               field("safe_mode", &Self::safe_mode),
               field("unclean_exit", &Self::unclean_exit))

using SupportReport = DiagnosticsReport;

inline constexpr std::string_view kReportFile = "report.json";
inline constexpr std::string_view kSerializeReportFailed = "Couldn't serialize support report: ";

// The preview answer: keys in byte order, 32-bit floats widened.
[[nodiscard]] json::Value serialize_report(const DiagnosticsReport& r);
// `report.json`: pretty, members in declaration order, 32-bit floats at their own precision.
[[nodiscard]] std::string write_report_file(const DiagnosticsReport& r);

// Member writers of the report object; each replaces what the object held under its name.
void json_map_put_encoders(json::Object& o, const std::vector<DiagnosticsEncoder>& list);
void json_map_put_crashes(json::Object& o, const std::vector<CrashFileEntry>& list);
void json_map_put_last_streams(json::Object& o, const std::vector<golive::StreamHealthRecord>& list);
void json_map_put_connectors(json::Object& o, const std::vector<ConnectorReportEntry>& list);
void json_map_put_gpu(json::Object& o, const GpuReport& gpu);
void json_map_put_audio(json::Object& o, const AudioReport& audio);

}  // namespace qv::diagnostics
