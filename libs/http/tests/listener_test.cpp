// The bind: port fallbacks, resource-error rounds and their waits, on a scripted bind and
// on real sockets.
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cerrno>
#include <map>
#include <optional>
#include <vector>

#include "qv/http/local_listener.hpp"
#include "qv/log/capture.hpp"

namespace qv::http {
namespace {

namespace asio = boost::asio;
using std::chrono::milliseconds;

std::error_code os_error(int e) { return {e, std::system_category()}; }

struct Script {
  // Answers by port; a port not listed binds. Ports listed with several answers give
  // them in turn, the last one repeating.
  std::map<std::uint16_t, std::vector<std::error_code>> answers;
  std::vector<std::uint16_t> tried;
  std::vector<milliseconds> waits;
};

asio::awaitable<void> no_wait(Script* script, milliseconds d) {
  script->waits.push_back(d);
  co_return;
}

Result<void, BindError> run(std::uint16_t port, Script& script) {
  TryBind try_bind = [&script](std::uint16_t p) -> std::error_code {
    script.tried.push_back(p);
    auto it = script.answers.find(p);
    if (it == script.answers.end() || it->second.empty()) return {};
    const std::error_code ec = it->second.front();
    if (it->second.size() > 1) it->second.erase(it->second.begin());
    return ec;
  };
  BindWait wait = [&script](milliseconds d) { return no_wait(&script, d); };
  asio::io_context io;
  std::optional<Result<void, BindError>> out;
  asio::co_spawn(io, bind_with_retries(port, try_bind, wait), [&](std::exception_ptr e, Result<void, BindError> r) {
    if (e) std::rethrow_exception(e);
    out = std::move(r);
  });
  io.run();
  return std::move(*out);
}

std::vector<std::uint16_t> range(std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint16_t> out;
  for (std::uint32_t p = from; p < to; ++p) out.push_back(static_cast<std::uint16_t>(p));
  return out;
}

TEST(Bind, ResourceErrorKinds) {
  for (int e : {EAGAIN, ENOMEM, ENFILE, EMFILE, ENOBUFS}) EXPECT_TRUE(is_resource_error(os_error(e))) << e;
  for (int e : {EADDRINUSE, EACCES, EADDRNOTAVAIL}) EXPECT_FALSE(is_resource_error(os_error(e))) << e;
  EXPECT_TRUE(is_resource_error(std::make_error_code(std::errc::not_enough_memory)));
}

TEST(Bind, PortFallbacks) {
  const auto in_use = os_error(EADDRINUSE);
  {  // 47820 taken: 47821 without a wait.
    Script s;
    s.answers[47820] = {in_use};
    ASSERT_TRUE(run(47820, s).has_value());
    EXPECT_EQ(s.tried, (std::vector<std::uint16_t>{47820, 47821}));
    EXPECT_TRUE(s.waits.empty());
  }
  {  // All twenty taken: the OS picks, in round 1.
    Script s;
    for (auto p : range(47820, 47840)) s.answers[p] = {in_use};
    ASSERT_TRUE(run(47820, s).has_value());
    auto expected = range(47820, 47840);
    expected.push_back(0);
    EXPECT_EQ(s.tried, expected);
    EXPECT_TRUE(s.waits.empty());
  }
  {  // Near the top: 65530..65534, never 65535, then the OS.
    Script s;
    for (auto p : range(65530, 65536)) s.answers[p] = {in_use};
    ASSERT_TRUE(run(65530, s).has_value());
    auto expected = range(65530, 65535);
    expected.push_back(0);
    EXPECT_EQ(s.tried, expected);
  }
  {  // Even the OS port fails for another reason: the last error of the range.
    Script s;
    for (auto p : range(47820, 47840)) s.answers[p] = {in_use};
    s.answers[0] = {os_error(EACCES)};
    auto r = run(47820, s);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().code, in_use);
    EXPECT_TRUE(s.waits.empty());
  }
  {  // An empty range (65535) fails with the OS port's own error.
    Script s;
    s.answers[0] = {os_error(EACCES)};
    auto r = run(65535, s);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().code, os_error(EACCES));
    EXPECT_EQ(s.tried, (std::vector<std::uint16_t>{0}));
  }
}

TEST(Bind, ResourceErrorsWaitAndRetry) {
  log::LogCapture logs(log::Level::warn);
  {  // ENFILE once: round 1 ends at once, one WARN, 250 ms, round 2 from the start.
    Script s;
    s.answers[47820] = {os_error(ENFILE), {}};
    ASSERT_TRUE(run(47820, s).has_value());
    EXPECT_EQ(s.tried, (std::vector<std::uint16_t>{47820, 47820}));
    EXPECT_EQ(s.waits, (std::vector<milliseconds>{milliseconds(250)}));
    const auto warns = logs.with_message("the local server waits for network resources");
    ASSERT_EQ(warns.size(), 1u);
    EXPECT_EQ(warns[0].field("round"), "1");
  }
  logs.clear();
  {  // Every round: eleven waits, then the resource text with the same kind.
    Script s;
    s.answers[47820] = {os_error(EMFILE)};
    auto r = run(47820, s);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().code, os_error(EMFILE));
    EXPECT_EQ(r.error().text, "Your computer has run out of network resources (" + os_error(EMFILE).message() +
                                  "). Close apps that use the network (a VPN, a download manager, many browser "
                                  "tabs), wait a minute and open Quorvel again; if it keeps happening, restart "
                                  "your computer.");
    std::vector<milliseconds> expected = {milliseconds(250), milliseconds(500), milliseconds(1000)};
    expected.resize(11, milliseconds(2000));
    EXPECT_EQ(s.waits, expected);
    const auto warns = logs.with_message("the local server waits for network resources");
    ASSERT_EQ(warns.size(), 11u);
    EXPECT_EQ(warns.back().field("round"), "11");
  }
  {  // A resource error on the OS port also starts a new round.
    Script s;
    for (auto p : range(47820, 47840)) s.answers[p] = {os_error(EADDRINUSE)};
    s.answers[0] = {os_error(ENOBUFS), {}};
    ASSERT_TRUE(run(47820, s).has_value());
    EXPECT_EQ(s.waits.size(), 1u);
    EXPECT_EQ(s.tried.size(), 42u);
  }
}

// Real sockets: a taken port moves the listener on to the next free one.
TEST(Bind, RealPortTakenMovesOn) {
  asio::io_context io;
  asio::ip::tcp::acceptor holder(io, {asio::ip::address_v4::loopback(), 0});
  const std::uint16_t taken = holder.local_endpoint().port();
  bool next_free = false;
  if (taken < 65534) {
    asio::ip::tcp::acceptor probe(io);
    boost::system::error_code ec;
    probe.open(asio::ip::tcp::v4(), ec);
    probe.bind({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(taken + 1)}, ec);
    next_free = !ec;
  }
  std::optional<Result<LocalListener, BindError>> out;
  asio::co_spawn(io, bind_local_listener(false, taken), [&](std::exception_ptr e, Result<LocalListener, BindError> r) {
    if (e) std::rethrow_exception(e);
    out = std::move(r);
  });
  io.run();
  ASSERT_TRUE(out && out->has_value());
  const std::uint16_t got = (*out)->port();
  EXPECT_NE(got, taken);
  EXPECT_EQ((*out)->address(), "127.0.0.1:" + std::to_string(got));
  if (next_free) {
    EXPECT_EQ(got, taken + 1);
  }
}

}  // namespace
}  // namespace qv::http
