#include "qv/http/host_guard.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "qv/errors/api_error.hpp"
#include "qv/text/utf8.hpp"

namespace qv::http {

namespace asio = boost::asio;

OriginPolicy default_origin_policy() {
  OriginPolicy policy;
  const char* dev = std::getenv(kDevOriginEnv);
  if (dev != nullptr && *dev != '\0' && is_valid_utf8(dev)) {
    policy.extra_origins.emplace_back(dev);
  }
  return policy;
}

bool is_loopback_host(const OriginPolicy& policy, const Headers& headers) {
  if (policy.lan) return true;
  const auto host = headers.get("host");
  if (!host) return false;
  const bool visible =
      std::all_of(host->begin(), host->end(), [](char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); });
  if (!visible) return false;
  const std::string port = std::to_string(policy.port);
  return *host == "127.0.0.1:" + port || *host == "localhost:" + port;
}

namespace {

asio::awaitable<Response> guard_host(std::shared_ptr<const OriginPolicy> policy, Request request, const Handler& next) {
  if (!is_loopback_host(*policy, request.headers)) {
    co_return Response::from_error(ApiError::with_hint(403, "forbidden", kHostRefusedMessage, kHostRefusedHint));
  }
  co_return co_await next(std::move(request));
}

}  // namespace

Layer host_guard(OriginPolicy policy) {
  auto shared = std::make_shared<const OriginPolicy>(std::move(policy));
  return [shared](Request request, const Handler& next) { return guard_host(shared, std::move(request), next); };
}

}  // namespace qv::http
