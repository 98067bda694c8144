#include "qv/server/routes/query_values.hpp"

#include <string>

#include "qv/server/routes/path_values.hpp"
#include "qv/text/white_space.hpp"

namespace qv::server {

namespace {

std::optional<std::string_view> find(const http::QueryMap& query, std::string_view name) {
  const auto it = query.find(name);
  if (it == query.end()) return std::nullopt;
  return std::string_view(it->second);
}

}  // namespace

Result<std::optional<std::int64_t>, ApiError> query_unix_ms(const http::QueryMap& query, std::string_view name,
                                                            std::int64_t now) {
  const auto raw = find(query, name);
  if (!raw) return std::optional<std::int64_t>();
  const std::string_view value = trim_unicode_ws(*raw);
  if (value.empty()) return std::optional<std::int64_t>();
  // A clock before 1970 counts as 0; the sum saturates.
  const std::int64_t base = now < 0 ? 0 : now;
  const std::int64_t latest = base > INT64_MAX - 60'000 ? INT64_MAX : base + 60'000;
  const auto t = parse_decimal(value);
  if (t && *t >= 0 && *t <= latest) return std::optional<std::int64_t>(*t);
  return fail(ApiError::invalid(std::string(name) + ": a time in Unix milliseconds, not in the future."));
}

Result<std::optional<std::int64_t>, ApiError> since_param(const http::QueryMap& query, std::int64_t now) {
  const auto raw = find(query, "since");
  if (!raw) return std::optional<std::int64_t>();
  const std::int64_t latest = now < 0 ? 0 : now;
  const auto t = parse_decimal(*raw);
  if (t && *t <= latest) return std::optional<std::int64_t>(*t);
  return fail(ApiError::invalid("since: a time in Unix milliseconds, not in the future."));
}

Result<std::optional<std::int64_t>, ApiError> query_millis(const http::QueryMap& query, std::string_view name) {
  const auto raw = find(query, name);
  if (!raw) return std::optional<std::int64_t>();
  const std::string_view value = trim_unicode_ws(*raw);
  if (value.empty()) return std::optional<std::int64_t>();
  const auto t = parse_decimal(value);
  if (t && *t >= 0) return std::optional<std::int64_t>(*t);
  return fail(ApiError::invalid(std::string(name) + ": a time in milliseconds."));
}

Result<golive::Canvas, EngineError> canvas_param(const http::QueryMap& query) {
  const auto raw = find(query, "canvas");
  if (!raw || *raw == "main") return golive::Canvas::Main;
  if (*raw == "vertical") return golive::Canvas::Vertical;
  return fail(EngineError(EngineError::Invalid{"canvas: \"main\" or \"vertical\"."}));
}

Result<HistoryFilter, ApiError> history_filter(const http::QueryMap& query) {
  HistoryFilter filter;
  if (const auto platform = find(query, "platform"); platform && !platform->empty()) {
    auto p = parse_platform(*platform);
    if (!p) return fail(std::move(p).error());
    filter.platform = *p;
  }
  auto from = query_millis(query, "from");
  if (!from) return fail(std::move(from).error());
  auto to = query_millis(query, "to");
  if (!to) return fail(std::move(to).error());
  filter.from = *from;
  filter.to = *to;
  return filter;
}

}  // namespace qv::server
