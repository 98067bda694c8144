#pragma once
// The serve loop of the local server: accepts connections, serves each in a task of its
// own with the router over HTTP/1.1 keep-alive, hands WebSocket upgrades over, and lets
// a connection the server wrote to linger while the peer is still sending.
#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <cstddef>
#include <memory>

#include "qv/http/local_listener.hpp"
#include "qv/http/router.hpp"

namespace qv::rt {
class AsyncSemaphore;
}

namespace qv::http {

inline constexpr std::size_t kClosePermits = 64;
inline constexpr std::chrono::milliseconds kLingerTotal{1000};
inline constexpr std::chrono::milliseconds kLingerQuiet{200};

// Runs until accepting fails for good; then logs ERROR "the local server stopped".
// `close_permits` bounds the lingering closes running at once.
[[nodiscard]] boost::asio::awaitable<void> serve_local_server(LocalListener listener,
                                                              std::shared_ptr<const Router> router,
                                                              std::shared_ptr<rt::AsyncSemaphore> close_permits);

}  // namespace qv::http
