#pragma once
// The live socket, GET /api/v1/live: the dashboard's, paired browsers' and API-key
// tools' stream of live frames. Included only where the route is wired up.
//
// A task per connection on the async runtime: checks the opening, admits the caller
// (admit_live_socket), upgrades and runs the session until the client leaves, a send
// fails, the key is revoked or expires (close 4401), or the engine's frames end.
// Refusals are answered as ApiError answers and close the connection.
#include <memory>
#include <optional>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "qv/server/live/live_gate.hpp"
#include "qv/server/live/live_host.hpp"

namespace qv::server {

// `request` is the already-read opening request; `peer` the remote address when known.
[[nodiscard]] boost::asio::awaitable<void> open_live_socket(
    boost::asio::ip::tcp::socket socket, boost::beast::http::request<boost::beast::http::string_body> request,
    std::optional<boost::asio::ip::address> peer, std::shared_ptr<LiveGate> gate, std::shared_ptr<LiveHost> host);

}  // namespace qv::server
