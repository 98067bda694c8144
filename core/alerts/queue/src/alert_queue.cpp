// The queue records are header-only; this unit checks that their header stands alone.
#include "qv/core/alerts/alert_queue.hpp"
