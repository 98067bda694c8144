#pragma once
// The configuration lock: one per engine, created with it and never replaced. Every
// change of stored configuration holds it from its read to the end of its write, so two
// read-modify-writes of one record never interleave. It guards no data of its own.
// Await lock() on the runtime; waiters are served first come first served, a dropped
// waiter leaves the queue, and there is no time-out. Take it before the engine state
// lock, never while holding that one.
#include "qv/rt/async_mutex.hpp"

namespace qv::engine {

using ConfigLock = rt::AsyncMutex;
// Dropping the guard releases the lock.
using ConfigGuard = rt::AsyncMutexGuard;

}  // namespace qv::engine
