#pragma once
// Named values read from a request's query map; each failure is the 400 the handler
// answers, naming the parameter first. Pure apart from the wall clock; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "qv/core/events/platform.hpp"
#include "qv/core/golive/names.hpp"
#include "qv/errors/api_error.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/http/query.hpp"
#include "qv/result.hpp"
#include "qv/time/wall.hpp"

namespace qv::server {

// A time in Unix milliseconds from 0 to now + 60 s; absent, empty or white space is none.
[[nodiscard]] Result<std::optional<std::int64_t>, ApiError> query_unix_ms(const http::QueryMap& query,
                                                                          std::string_view name,
                                                                          std::int64_t now = now_ms());
// `since`: a time not after now (negative allowed); absent is none, empty is refused.
[[nodiscard]] Result<std::optional<std::int64_t>, ApiError> since_param(const http::QueryMap& query,
                                                                        std::int64_t now = now_ms());
// A count of milliseconds, 0 or more; absent, empty or white space is none.
[[nodiscard]] Result<std::optional<std::int64_t>, ApiError> query_millis(const http::QueryMap& query,
                                                                         std::string_view name);
// `canvas`: "main" (also when absent) or "vertical"; refused as invalid input.
[[nodiscard]] Result<golive::Canvas, EngineError> canvas_param(const http::QueryMap& query);

struct HistoryFilter {
  std::optional<Platform> platform;
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
};
// `platform`, `from` and `to`, in that order; the first failure is answered.
[[nodiscard]] Result<HistoryFilter, ApiError> history_filter(const http::QueryMap& query);

}  // namespace qv::server
