#include "qv/http/request.hpp"

#include <boost/asio/ip/address.hpp>

namespace qv::http {

namespace asio = boost::asio;

bool is_loopback_ip(std::string_view ip) {
  boost::system::error_code ec;
  const auto address = asio::ip::make_address(std::string(ip), ec);
  if (ec) return false;
  if (address.is_v4()) return address.to_v4().is_loopback();
  const auto v6 = address.to_v6();
  if (v6.is_loopback()) return true;
  return v6.is_v4_mapped() && asio::ip::make_address_v4(asio::ip::v4_mapped, v6).is_loopback();
}

std::optional<std::string_view> Request::param(std::string_view name) const {
  for (const auto& [n, v] : params) {
    if (n == name) return std::string_view(v);
  }
  return std::nullopt;
}

void set_target(Request& request, std::string target) {
  const auto q = target.find('?');
  if (q == std::string::npos) {
    request.path = target;
    request.query.clear();
  } else {
    request.path = target.substr(0, q);
    request.query = target.substr(q + 1);
  }
  request.target = std::move(target);
}

asio::awaitable<Result<std::string, BodyError>> read_body(Request& request, std::uint64_t limit) {
  std::string out;
  std::shared_ptr<BodySource> body = std::move(request.body);
  if (!body) co_return out;
  for (;;) {
    auto more = co_await body->read_some(out);
    if (!more) co_return fail(more.error());
    if (out.size() > limit) co_return fail(BodyError::TooLarge);
    if (!*more) co_return out;
  }
}

namespace {

class MemoryBody final : public BodySource {
 public:
  explicit MemoryBody(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t size_hint() const override { return bytes_.size(); }
  asio::awaitable<Result<bool, BodyError>> read_some(std::string& out) override {
    if (done_) co_return false;
    out += bytes_;
    done_ = true;
    co_return true;
  }
  bool done() const override { return done_; }

 private:
  std::string bytes_;
  bool done_ = false;
};

}  // namespace

std::shared_ptr<BodySource> memory_body(std::string bytes) { return std::make_shared<MemoryBody>(std::move(bytes)); }

}  // namespace qv::http
