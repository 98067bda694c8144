#pragma once
// One installed plugin as the plugin routes answer with it: its manifest's
// shown members, whether it is on and why it cannot run. Written into a value
// tree with every member; never read back. Plain data; any thread.
#include <optional>
#include <string>
#include <vector>

#include "qv/core/community/plugin_manifest.hpp"
#include "qv/json/read.hpp"

namespace qv::community {

struct PluginSummary {
  std::string id;
  std::string name;
  std::string version;
  std::string author;
  std::string description;
  std::string kind;
  std::vector<std::string> actions;
  bool on = false;
  std::optional<std::string> problem;  // none when it loads without trouble

  [[nodiscard]] static PluginSummary of(const plugin::Manifest& manifest, bool on, std::optional<std::string> problem);

  friend bool operator==(const PluginSummary&, const PluginSummary&) = default;
};
QV_JSON_RECORD(PluginSummary,
               field("id", &Self::id),
               field("name", &Self::name),
               field("version", &Self::version),
               field("author", &Self::author),
               field("description", &Self::description),
               field("kind", &Self::kind),
               field("actions", &Self::actions),
               field("on", &Self::on),
               field("problem", &Self::problem))

}  // namespace qv::community
