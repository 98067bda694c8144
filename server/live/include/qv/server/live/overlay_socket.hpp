#pragma once
// The overlay socket, GET /o/{token}/ws: the socket of each overlay page. The page token
// is its only credential. Included only where the route is wired up.
//
// A task per connection on the async runtime: checks the opening, finds the overlay,
// upgrades, and runs the session (live mode, or test mode with `test` in the query)
// until the page leaves, a send fails, the overlay is revoked (close 4404) or the
// engine's frames end. An unknown token gets the upgrade and then close 4404 "overlay
// not found"; a failed lookup gets an ApiError answer.
#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "qv/server/live/overlay_host.hpp"

namespace qv::server {

// `request` is the already-read opening request; `token` the path's page token.
[[nodiscard]] boost::asio::awaitable<void> open_overlay_socket(
    boost::asio::ip::tcp::socket socket, boost::beast::http::request<boost::beast::http::string_body> request,
    std::string token, std::shared_ptr<OverlayHost> host);

}  // namespace qv::server
