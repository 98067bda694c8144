#pragma once
// The body of a request as it arrives on the connection. The connection's task owns the
// source; it is read from the handler's task and stays valid until the handler answers.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "qv/result.hpp"

namespace qv::http {

// Why a body stopped: more bytes than the route allows, or the stream broke (the peer
// left, a chunked encoding was malformed).
enum class BodyError { TooLarge, Broken };

class BodySource {
 public:
  virtual ~BodySource() = default;

  // The least number of bytes the body will deliver: the declared Content-Length, 0 for
  // a chunked body.
  [[nodiscard]] virtual std::uint64_t size_hint() const = 0;
  // Appends the next bytes to `out`; answers false at the end of the body.
  [[nodiscard]] virtual boost::asio::awaitable<Result<bool, BodyError>> read_some(std::string& out) = 0;
  // Whether the whole body has been read.
  [[nodiscard]] virtual bool done() const = 0;
};

// A body held in memory, for requests that did not come over a socket.
[[nodiscard]] std::shared_ptr<BodySource> memory_body(std::string bytes);

}  // namespace qv::http
