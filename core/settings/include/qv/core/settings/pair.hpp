#pragma once
// Pair<A, B>: two values written as a two-element JSON array (a size as [width, height],
// a device as [name, id]). Plain value; any thread.
#include <utility>

#include "qv/json/pair.hpp"

namespace qv::settings {

template <class A, class B>
using Pair = std::pair<A, B>;

}  // namespace qv::settings
