#include "qv/core/community/plugin_manifest.hpp"
#include "qv/core/community/plugin_summary.hpp"

namespace qv::community {

Result<plugin::Manifest, json::Error> plugin::Manifest::read(std::string_view bytes) {
  return json::read_text<Manifest>(bytes);
}

PluginSummary PluginSummary::of(const plugin::Manifest& manifest, bool on, std::optional<std::string> problem) {
  return PluginSummary{manifest.id,
                       manifest.name,
                       manifest.version,
                       manifest.author,
                       manifest.description,
                       manifest.kind,
                       manifest.actions,
                       on,
                       std::move(problem)};
}

}  // namespace qv::community
