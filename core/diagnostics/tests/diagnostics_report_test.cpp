// The diagnostics report: its value tree for the routes and its report.json text.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "qv/core/diagnostics/diagnostics_report.hpp"
#include "qv/json/write.hpp"

namespace qv::diagnostics {
namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// One of everything, with the absent and non-finite values the report must show as null.
DiagnosticsReport sample() {
  DiagnosticsReport r;
  r.generated_at = -5;
  r.likely_causes.push_back({CauseSeverity::Warning, "gpu_busy", "t", "d", "r"});
  r.app = {"1.2.3", "linux", "x86_64", "release"};
  r.os = {"Debian", "12", "Debian 12", "6.1"};
  r.gpu = {"Adapter", "vulkan", "discrete", "drv", "1.0", false, std::nullopt};
  r.encoders.push_back({"H.264", true, "nvenc", "NVENC", true});
  AudioDeviceReport dev{"output", "Speakers", true, std::nullopt, {}, std::nullopt};
  r.audio = {48000, std::nullopt, {dev}, true};
  golive::StreamHealthRecord s;
  s.id = "s1";
  s.started_at = 1000;
  s.platforms = {Platform::Twitch, Platform::Quorvel};
  s.live = true;
  s.canvas = "1920x1080";
  s.avg_fps = std::numeric_limits<double>::quiet_NaN();
  s.cpu_pct = 12.5f;
  s.frame_ms = 16.6;
  golive::DestinationHealthSnapshot d;
  d.platform = "Twitch";
  d.target = "chan";
  d.state = "live";
  d.lost_pct = 0.1f;
  s.destinations.push_back(d);
  r.last_streams.push_back(s);
  r.crashes.push_back({"crash.dmp", std::nullopt, 10, "minidump", true, std::nullopt});
  r.connectors.push_back({Platform::Kick, "connected", std::nullopt});
  r.logs_included = {"quorvel.log"};
  return r;
}

TEST(DiagnosticsReport, ArchiveTextIsPrettyInDeclarationOrder) {
  EXPECT_EQ(write_report_file(sample()), fixture("report.json"));
}

TEST(DiagnosticsReport, EmptyListsAndUnknownDiskSpace) {
  const auto text = write_report_file(DiagnosticsReport{});
  for (const char* line : {"\"likely_causes\": []", "\"last_streams\": []", "\"crashes\": []", "\"connectors\": []",
                           "\"disk_free_mb\": null", "\"devices\": []"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.back(), '}');
}

TEST(DiagnosticsReport, ValueTreeSortsMembersAndWidensFloats) {
  const auto value = serialize_report(sample());
  const auto text = json::write_compact(value);
  EXPECT_EQ(text.rfind("{\"app\":", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 21), "\"unclean_exit\":false}");
  EXPECT_EQ(json::write_compact(*value.find("likely_causes")),
            R"([{"code":"gpu_busy","detail":"d","recommendation":"r","severity":"warning","title":"t"}])");
  EXPECT_EQ(json::write_compact(*value.find("gpu")),
            R"({"active_renderer":null,"backend":"vulkan","device_type":"discrete","driver":"drv",)"
            R"("driver_info":"1.0","is_software":false,"name":"Adapter"})");
  EXPECT_EQ(json::write_compact(*value.find("audio")),
            R"({"devices":[{"channels":null,"is_default":true,"kind":"output","name":"Speakers",)"
            R"("sample_rate_hz":null,"supported_sample_rates_hz":[]}],"enumeration_supported":true,)"
            R"("monitoring_device":null,"studio_sample_rate_hz":48000})");
  EXPECT_EQ(json::write_compact(*value.find("crashes")),
            R"([{"filename":"crash.dmp","included_in_zip":true,"kind":"minidump","modified_ms":null,)"
            R"("size_bytes":10,"summary":null}])");
  EXPECT_EQ(json::write_compact(*value.find("connectors")), R"([{"detail":null,"platform":"kick","state":"connected"}])");
  const auto& stream = value.find("last_streams")->as_array()->front();
  EXPECT_EQ(json::write_compact(*stream.find("avg_fps")), "null");
  EXPECT_EQ(json::write_compact(*stream.find("destinations")->as_array()->front().find("lost_pct")),
            "0.10000000149011612");
  EXPECT_EQ(json::write_compact(*value.find("generated_at")), "-5");
}

TEST(DiagnosticsReport, MemberWritersReplaceWhatWasThere) {
  json::Object o;
  o["gpu"] = json::Value("old");
  json_map_put_gpu(o, GpuReport{});
  json_map_put_encoders(o, {});
  json_map_put_crashes(o, {});
  json_map_put_last_streams(o, {});
  json_map_put_connectors(o, {});
  json_map_put_audio(o, AudioReport{});
  EXPECT_EQ(json::write_compact(json::Value(o)),
            R"({"audio":{"devices":[],"enumeration_supported":false,"monitoring_device":null,)"
            R"("studio_sample_rate_hz":0},"connectors":[],"crashes":[],"encoders":[],"gpu":{"active_renderer":null,)"
            R"("backend":"","device_type":"","driver":"","driver_info":"","is_software":false,"name":""},)"
            R"("last_streams":[]})");
}

}  // namespace
}  // namespace qv::diagnostics
