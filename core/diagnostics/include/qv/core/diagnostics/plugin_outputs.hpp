#pragma once
// The outputs the multistream plug-in of an outside OBS names in its `get_outputs` reply.
// Read from the reply's `responseData`. Plain values; any thread.
#include <string>
#include <vector>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::diagnostics {

struct Named {
  std::string name;
  bool operator==(const Named&) const = default;
};
QV_JSON_RECORD(Named, field("name", &Self::name, defaulted))

struct Outputs {
  std::vector<Named> outputs;  // in the reply's order
  bool operator==(const Outputs&) const = default;
};
QV_JSON_RECORD(Outputs, field("outputs", &Self::outputs, defaulted))

[[nodiscard]] Result<Outputs, json::Error> read_plugin_outputs(const json::Value& response_data);

}  // namespace qv::diagnostics
