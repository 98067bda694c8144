#include "qv/server/routes/lan_address.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

namespace qv::server {

namespace asio = boost::asio;

LanAddress lan_base_url(const http::OriginPolicy& policy, std::string local_base_url) {
  LanAddress fallback{std::move(local_base_url), false};
  if (!policy.lan) return fallback;
  // A connected UDP socket sends nothing; the OS only picks the address of its route.
  asio::io_context io;
  asio::ip::udp::socket socket(io);
  boost::system::error_code ec;
  socket.open(asio::ip::udp::v4(), ec);
  if (!ec) socket.bind({asio::ip::address_v4::any(), 0}, ec);
  if (!ec) socket.connect({asio::ip::make_address_v4("192.0.2.1"), 9}, ec);
  asio::ip::udp::endpoint local;
  if (!ec) local = socket.local_endpoint(ec);
  boost::system::error_code ignored;
  socket.close(ignored);
  if (ec || !local.address().is_v4()) return fallback;
  const auto v4 = local.address().to_v4();
  if (v4.is_unspecified() || v4.is_loopback()) return fallback;
  return {"http://" + v4.to_string() + ":" + std::to_string(policy.port), true};
}

}  // namespace qv::server
