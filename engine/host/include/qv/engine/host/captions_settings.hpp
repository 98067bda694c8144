#pragma once
// The captions a caller asks the Studio for; the engine fills in the model file. A plain value; any thread.
#include <optional>
#include <string>

namespace qv::engine {

struct CaptionsSettings {
  std::optional<std::string> source;
  std::optional<std::string> engine;  // "apple" or "whisper"
  std::optional<std::string> model;  // "base" or "small"
  std::optional<std::string> language;
  std::optional<std::string> model_file;  // filled by the engine, never by the route
  bool ask = false;
  bool on = false;
  bool translate = false;

  friend bool operator==(const CaptionsSettings&, const CaptionsSettings&) = default;
};

}  // namespace qv::engine
