#pragma once
// Real clients for the local server tests: a blocking HTTP/1.1 client whose reads give up
// after a few seconds, and the npm `ws` client run by node, read line by line with a
// deadline. Both talk to 127.0.0.1 only.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qv/json/parse.hpp"
#include "qv/json/value.hpp"

extern char** environ;

namespace qv::server::testing {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpAnswer {
  unsigned status = 0;  // 0: no answer
  std::string body;
  std::string retry_after;
  std::string rate_remaining;
};

// A keep-alive connection to the server on `port`; Host is "127.0.0.1:{port}" unless a
// Host header is given.
class HttpClient {
 public:
  explicit HttpClient(std::uint16_t port) : port_(port), socket_(io_) {
    socket_.connect({boost::asio::ip::address_v4::loopback(), port});
    timeval tv{10, 0};
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }

  HttpAnswer call(const std::string& method, const std::string& target, const Headers& headers = {}) {
    namespace http = boost::beast::http;
    http::request<http::string_body> request{http::string_to_verb(method), target, 11};
    bool host_given = false;
    for (const auto& [name, value] : headers) {
      request.set(name, value);
      host_given = host_given || name == "Host";
    }
    if (!host_given) request.set(http::field::host, "127.0.0.1:" + std::to_string(port_));
    request.keep_alive(true);
    boost::system::error_code ec;
    http::write(socket_, request, ec);
    if (ec) return {};
    http::response<http::string_body> response;
    http::read(socket_, buffer_, response, ec);
    if (ec) return {};
    return {response.result_int(), response.body(), std::string(response["retry-after"]),
            std::string(response["x-ratelimit-remaining"])};
  }

 private:
  std::uint16_t port_;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  boost::beast::flat_buffer buffer_;
};

// `node ws_client.js url count ms headers...`: each stdout line is one JSON record of
// what the socket saw ({"open":true}, {"message":…}, {"close":…}, {"status":…}).
class NodeWsClient {
 public:
  // `sends` go out, in order, once the first message arrived.
  NodeWsClient(const std::string& url, int count, const Headers& headers = {},
               const std::vector<std::string>& sends = {}, int ms = 10'000) {
    std::vector<std::string> args{"node", std::string(QV_LINK_JS_DIR) + "/ws_client.js", url, std::to_string(count),
                                  std::to_string(ms)};
    for (const auto& text : sends) args.push_back("--send=" + text);
    for (const auto& [name, value] : headers) args.push_back(name + ":" + value);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    if (posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~NodeWsClient() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  NodeWsClient(const NodeWsClient&) = delete;
  NodeWsClient& operator=(const NodeWsClient&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0; }

  // The next record, or none when the client ended or nothing came within `wait`.
  std::optional<json::Value> next(std::chrono::milliseconds wait = std::chrono::seconds(15)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (auto nl = pending_.find('\n'); nl != std::string::npos) {
        std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        auto value = json::parse(line);
        if (!value) return std::nullopt;
        return std::move(*value);
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || out_ < 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char chunk[4096];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      pending_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // The text of the next message record; none for any other record.
  std::optional<std::string> next_message() {
    auto record = next();
    if (!record) return std::nullopt;
    const json::Value* message = record->find("message");
    if (message == nullptr || message->as_string() == nullptr) return std::nullopt;
    return *message->as_string();
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

// The frame's "type", or "" when it has none.
inline std::string frame_type(const std::string& frame) {
  auto value = json::parse(frame);
  if (!value) return "";
  const json::Value* type = value->find("type");
  return type != nullptr && type->as_string() != nullptr ? *type->as_string() : "";
}

}  // namespace qv::server::testing
