#pragma once
// A projector window the web page asks for. A plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

namespace qv::engine {

struct ProjectorReq {
  std::string what;
  std::optional<std::string> name;
  std::optional<std::int64_t> screen;
  std::optional<bool> on_top;

  friend bool operator==(const ProjectorReq&, const ProjectorReq&) = default;
};

}  // namespace qv::engine
