#pragma once
// The file dialog a Studio operation opens: what to pick and the filter. A plain value; any thread.
#include <string>

namespace qv::engine {

struct FilePick {
  std::string kind;
  std::string filter;

  friend bool operator==(const FilePick&, const FilePick&) = default;
};

}  // namespace qv::engine
