#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <optional>

#include "qv/http/local_listener.hpp"

namespace qv::http {

struct LocalListener::Impl {
  std::optional<boost::asio::ip::tcp::acceptor> acceptor;
};

}  // namespace qv::http
