#pragma once
// One HTTP request as the router, its layers and the handlers see it. A value moved from
// layer to layer down the chain; one task at a time.
#include <any>
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "qv/http/body_source.hpp"
#include "qv/http/headers.hpp"
#include "qv/result.hpp"

namespace qv::http {

struct PeerAddress {
  std::string ip;  // "127.0.0.1", "::1", "::ffff:127.0.0.1"
  std::uint16_t port = 0;
};

// 127.0.0.0/8, ::1 or an IPv4-mapped address in ::ffff:127.0.0.0/104.
[[nodiscard]] bool is_loopback_ip(std::string_view ip);

struct Request {
  std::string method;  // as sent, upper case for the usual methods
  std::string target;  // the raw request target: path and query
  // The path the router matches. A router served under a prefix sees it without the prefix.
  std::string path;
  std::string query;  // raw text after '?', not decoded
  Headers headers;
  // Absent for requests that did not come over a socket (replayed by the remote tunnel).
  std::optional<PeerAddress> peer;
  // The request asks for a WebSocket upgrade; answer with Response::upgrade to take it.
  bool websocket_upgrade = false;

  // Set by the router before the route's layers run.
  std::string route;  // the matched template ("/goals/{id}"); empty when none matched
  std::vector<std::pair<std::string, std::string>> params;  // percent-decoded
  std::optional<std::uint64_t> body_limit;                  // the route's limit, bytes
  // Methods of the matched path, for a 405 answer ("GET,HEAD").
  std::string allow;

  // Null when the request has no body.
  std::shared_ptr<BodySource> body;

  [[nodiscard]] std::optional<std::string_view> param(std::string_view name) const;

  // Markers that layers attach for later layers and handlers (who made the call, …).
  template <class T>
  void set_extension(T value) {
    extensions_[std::type_index(typeid(T))] = std::make_shared<const std::any>(std::move(value));
  }
  template <class T>
  [[nodiscard]] const T* extension() const {
    auto it = extensions_.find(std::type_index(typeid(T)));
    if (it == extensions_.end()) return nullptr;
    return std::any_cast<T>(it->second.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<const std::any>> extensions_;
};

// Reads the rest of the body under `limit` bytes (a body of exactly `limit` passes). A
// request without body reads as empty.
[[nodiscard]] boost::asio::awaitable<Result<std::string, BodyError>> read_body(Request& request, std::uint64_t limit);

// Splits a raw target into path and query.
void set_target(Request& request, std::string target);

}  // namespace qv::http
