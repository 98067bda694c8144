#include "qv/http/part_sink.hpp"

namespace qv::http {

namespace asio = boost::asio;

asio::awaitable<Result<void, SinkFailure>> BufferSink::write(std::string bytes) {
  if (bytes_.size() + bytes.size() > max_bytes_) {
    co_return fail(SinkFailure{"the part is longer than " + std::to_string(max_bytes_) + " bytes"});
  }
  bytes_ += bytes;
  co_return Result<void, SinkFailure>{};
}

asio::awaitable<Result<void, SinkFailure>> BufferSink::finish() { co_return Result<void, SinkFailure>{}; }

}  // namespace qv::http
