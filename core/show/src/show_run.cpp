#include "qv/core/show/show_run.hpp"

namespace qv::show {

json::Value serialize_show_run(const ShowRun& run) { return json::to_value(run); }

}  // namespace qv::show
