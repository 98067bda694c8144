#pragma once
// The "plugin.json" of a plugin package or plugin folder: what the plugin is
// and which companion files and actions it names. Only the reading; the install
// checks the values. Plain data; any thread.
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::community::plugin {

struct Manifest {
  std::string id;
  std::string name;
  std::string version;
  std::string author;
  std::string description;
  std::string kind;    // the install takes "effect", "logic" or "panel"
  std::string effect;  // .wgsl file beside plugin.json
  std::string module;  // .wasm file
  std::string panel;   // .html file
  std::vector<std::string> actions;

  // The whole file: one JSON document, whitespace around it allowed.
  [[nodiscard]] static Result<Manifest, json::Error> read(std::string_view bytes);

  friend bool operator==(const Manifest&, const Manifest&) = default;
};
QV_JSON_RECORD(Manifest,
               field("id", &Self::id),
               field("name", &Self::name),
               field("version", &Self::version),
               field("author", &Self::author, defaulted),
               field("description", &Self::description, defaulted),
               field("kind", &Self::kind),
               field("effect", &Self::effect, defaulted),
               field("module", &Self::module, defaulted),
               field("panel", &Self::panel, defaulted),
               field("actions", &Self::actions, defaulted))

}  // namespace qv::community::plugin
