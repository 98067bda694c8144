#pragma once
// The clock tests move by hand; code under test takes a qv::Clock&.
#include <qv/time/clock.hpp>

namespace qv::testkit {

using TestClock = qv::ManualClock;

}  // namespace qv::testkit
