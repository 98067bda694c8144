#pragma once
// The answer of every overlay, widget and design check: success, or the first problem
// as one finished message. Plain value; any thread.
#include <string>

#include "qv/result.hpp"

namespace qv::overlays {

using Check = Result<void, std::string>;

}  // namespace qv::overlays
