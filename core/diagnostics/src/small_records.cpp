#include <limits>

#include "qv/core/diagnostics/connector_info.hpp"
#include "qv/core/diagnostics/platform_failure_lines.hpp"
#include "qv/core/diagnostics/plugin_outputs.hpp"
#include "qv/core/events/platform.hpp"

namespace qv::diagnostics {

json::Value serialize_connectors(const ConnectorMap& map) {
  json::Object o;
  for (const auto& [name, info] : map) o.insert_or_assign(name, json::to_value(info));
  return json::Value(std::move(o));
}

std::int64_t connector_stamp_ms(std::int64_t seconds, std::uint32_t subsec_nanos) {
  if (seconds < 0) return 0;
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  const std::int64_t sub = subsec_nanos / 1'000'000;
  if (seconds > (kMax - sub) / 1000) return kMax;
  return seconds * 1000 + sub;
}

std::vector<std::string> platform_failure_lines(const std::vector<settings::PlatformResult>& results) {
  std::vector<std::string> lines;
  for (const auto& r : results) {
    if (r.ok) continue;
    std::string line(platform_display_name(r.platform));
    line += ": ";
    line += r.error ? r.error->message : std::string("failed");
    lines.push_back(std::move(line));
  }
  return lines;
}

Result<Outputs, json::Error> read_plugin_outputs(const json::Value& response_data) {
  return json::read_value<Outputs>(response_data);
}

}  // namespace qv::diagnostics
