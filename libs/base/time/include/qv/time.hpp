#pragma once
// Time: wall clock, monotonic instants, test clocks, media clock, calendar and formatting.
#include "qv/time/civil.hpp"
#include "qv/time/clock.hpp"
#include "qv/time/instant.hpp"
#include "qv/time/local.hpp"
#include "qv/time/media_clock.hpp"
#include "qv/time/utc.hpp"
#include "qv/time/wall.hpp"
