// The key routes over a real engine: through the running local server for what a client
// sees (session auth, bodies, the key then used and revoked, its live socket closed), and
// straight through the router for the peer checks a loopback socket can't show.
#include "qv/server/keys/api_key_routes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine_test_support.hpp"
#include "link_test_support.hpp"
#include "qv/engine/state/api_key.hpp"
#include "qv/http/body_source.hpp"
#include "qv/http/json_body.hpp"
#include "qv/http/serve.hpp"
#include "qv/json/write.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/server/auth/remote_roles.hpp"
#include "qv/server/keys/api_key_expiry.hpp"
#include "qv/server/link/engine_server.hpp"
#include "qv/store/accounts/api_keys.hpp"
#include "qv/time/wall.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;
using testing::Headers;
using testing::NodeWsClient;

asio::awaitable<http::Response> answer_ok() { co_return http::Response::json(200, "{}"); }

struct Answer {
  unsigned status = 0;
  std::string body;
  json::Value json;
};

// One HTTP/1.1 exchange with a body on a fresh loopback connection.
Answer exchange(std::uint16_t port, const std::string& method, const std::string& target, const Headers& headers,
                const std::string& body = {}, const std::string& content_type = "application/json") {
  namespace bhttp = boost::beast::http;
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::address_v4::loopback(), port});
  timeval tv{10, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  bhttp::request<bhttp::string_body> request{bhttp::string_to_verb(method), target, 11};
  request.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port));
  for (const auto& [name, value] : headers) request.set(name, value);
  if (!body.empty()) {
    request.set(bhttp::field::content_type, content_type);
    request.body() = body;
  }
  request.prepare_payload();
  boost::system::error_code ec;
  bhttp::write(socket, request, ec);
  if (ec) return {};
  boost::beast::flat_buffer buffer;
  bhttp::response<bhttp::string_body> response;
  bhttp::read(socket, buffer, response, ec);
  if (ec) return {};
  Answer answer{response.result_int(), response.body(), {}};
  if (auto v = json::parse(answer.body)) answer.json = std::move(*v);
  return answer;
}

std::string text_at(const json::Value& v, std::string_view key) {
  const json::Value* m = v.find(key);
  return m != nullptr && m->as_string() != nullptr ? *m->as_string() : "";
}

std::string error_record(const std::string& code, const std::string& message) {
  return R"({"error":{"code":")" + code + R"(","hint":null,"message":")" + message + "\"}}";
}

std::string repeat(std::string_view piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

class KeysServerTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    engine_ = make_engine();
    EngineServerParts parts;
    parts.api.main.push_back(api_key_routes(*engine_));
    // A route the read_only scope opens, to use a key with.
    parts.api.main.push_back(get_routes({{"/queue", [](http::Request) { return answer_ok(); }}}));
    http::OriginPolicy policy;
    policy.port = 0;
    auto permits = std::make_shared<rt::AsyncSemaphore>(http::kClosePermits);
    auto server = run(start_engine_server(*engine_, policy, std::move(parts), permits));
    ASSERT_TRUE(server) << server.error().text;
    server_ = std::move(*server);
  }

  [[nodiscard]] Headers session() const { return {{"Authorization", "Bearer " + server_.sessions->desktop_token()}}; }
  Answer call(const std::string& method, const std::string& target, const std::string& body = {},
              const std::string& content_type = "application/json") {
    return exchange(server_.started.port, method, target, session(), body, content_type);
  }
  Answer create(const std::string& body) { return call("POST", "/api/v1/api-keys", body); }
  Answer with_key(const std::string& token) {
    return exchange(server_.started.port, "GET", "/api/v1/queue", {{"Authorization", "Bearer " + token}});
  }
  void seed_key(const std::string& id, std::optional<std::int64_t> expires_at = std::nullopt) {
    const std::string hash = engine::hash_api_key(id);
    store::NewApiKey key{id, "seed", "qv_key_seed...", hash, {bot::ApiScope::Chat}, expires_at};
    ASSERT_TRUE(store::create_api_key(*engine_->db(), key));
  }

  std::optional<engine::Engine> engine_;
  RunningServer server_;
};

TEST_F(KeysServerTest, CreateShowsTheTokenOnceThenTheKeyWorksUntilRevoked) {
  const Answer created = create(R"({"name":"  Deck  ","scopes":["chat","read_only","chat"],"extra":1})");
  ASSERT_EQ(created.status, 201u) << created.body;
  const std::string token = text_at(created.json, "token");
  ASSERT_EQ(token.size(), 71u);
  EXPECT_TRUE(token.starts_with("qv_key_"));
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef", 7), std::string::npos);
  const json::Value& key = *created.json.find("key");
  const std::string id = text_at(key, "id");
  EXPECT_EQ(id.size(), 26u);
  // Members in ascending key order, the hash nowhere.
  EXPECT_TRUE(created.body.starts_with(R"({"key":{"created_at":)")) << created.body;
  EXPECT_NE(
      created.body.find(R"("expires_at":null,"id":")" + id + R"(","last_used_at":null,"name":"Deck","prefix":")" +
                        token.substr(0, 15) + R"(...","revoked_at":null,"scopes":["read_only","chat"]},"token":")"),
      std::string::npos)
      << created.body;
  EXPECT_EQ(created.body.find(engine::hash_api_key(token)), std::string::npos);

  // The data folder keeps the digest only: the key text is in no file, the digest finds the row.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
  }
  const auto stored = store::find_api_key(*engine_->db(), engine::hash_api_key(token));
  ASSERT_TRUE(stored && *stored);
  EXPECT_EQ((*stored)->id, id);

  EXPECT_EQ(with_key(token).status, 200u);
  const Answer listed = call("GET", "/api/v1/api-keys");
  ASSERT_EQ(listed.status, 200u) << listed.body;
  EXPECT_TRUE(listed.body.starts_with(R"({"audit":[{"at":)")) << listed.body;
  EXPECT_EQ(listed.body.find(token), std::string::npos);
  EXPECT_EQ(listed.body.find(token.substr(15)), std::string::npos);
  EXPECT_NE(listed.body.find(R"("key_id":")" + id + R"(","key_name":"Deck","method":"GET")"), std::string::npos)
      << listed.body;

  // A live socket opened with the key ends when the key is revoked.
  NodeWsClient socket("ws://127.0.0.1:" + std::to_string(server_.started.port) + "/api/v1/live", 100,
                      {{"Authorization", "Bearer " + token}});
  ASSERT_TRUE(socket.started());
  const auto opened = socket.next();
  ASSERT_TRUE(opened && opened->find("open") != nullptr) << "the key's socket didn't open";
  for (;;) {
    const auto frame = socket.next_message();
    ASSERT_TRUE(frame) << "the socket didn't start";
    if (testing::frame_type(*frame) == "queue") break;  // the start frames are out
  }
  const Answer revoked = call("DELETE", "/api/v1/api-keys/" + id);
  EXPECT_EQ(revoked.status, 204u);
  EXPECT_EQ(revoked.body, "");
  std::optional<json::Value> closed;
  while (auto record = socket.next()) {
    if (record->find("close") != nullptr) {
      closed = std::move(record);
      break;
    }
  }
  ASSERT_TRUE(closed) << "no close after the revocation";
  EXPECT_EQ(*closed->find("close")->as_u64(), 4401u);
  EXPECT_EQ(with_key(token).status, 401u);

  // Revoking again answers the same and keeps the first time.
  auto revoked_at = [&] {
    const Answer list = call("GET", "/api/v1/api-keys");
    const json::Value* at = (*list.json.find("keys")->as_array())[0].find("revoked_at");
    return at->as_u64() != nullptr ? static_cast<std::int64_t>(*at->as_u64()) : -1;
  };
  const std::int64_t first = revoked_at();
  ASSERT_GT(first, 0);
  EXPECT_EQ(call("DELETE", "/api/v1/api-keys/" + id).status, 204u);
  EXPECT_EQ(revoked_at(), first);
}

TEST_F(KeysServerTest, CreateRefusesWithTheRecordOfTheFirstFailedCheck) {
  const std::string data_error = std::string("A field is missing or wrong: ");
  const std::int64_t far = now_ms() + kMaxApiKeyLifetimeMs + 60'000;
  struct Case {
    const char* name;
    std::string body;
    std::string content_type;
    unsigned status;
    std::string record_start;  // empty: created
  };
  const Case cases[] = {
      {"not JSON typed", R"({"name":"a","scopes":["chat"]})", "text/plain", 415,
       R"({"error":{"code":"wrong_content_type",)"},
      {"not JSON", "{nope", "application/json", 400, R"({"error":{"code":"invalid",)"},
      {"scopes missing", R"({"name":"a"})", "application/json", 400,
       R"({"error":{"code":"invalid","hint":null,"message":")" + data_error},
      {"unknown scope", R"({"name":"a","scopes":["admin"]})", "application/json", 400,
       R"({"error":{"code":"invalid","hint":null,"message":")" + data_error},
      {"only spaces", R"({"name":"   ","scopes":["chat"]})", "application/json", 400,
       error_record("invalid", "API key name cannot be empty.")},
      {"61 wide characters", R"({"name":")" + repeat("é", 61) + R"(","scopes":["chat"]})", "application/json", 400,
       error_record("invalid", "API key name must be 60 characters or fewer.")},
      {"60 wide characters", R"({"name":")" + repeat("é", 60) + R"(","scopes":["chat"]})", "application/json", 201, ""},
      {"tab inside", R"({"name":"a\tb","scopes":["chat"]})", "application/json", 400,
       error_record("invalid", "API key name cannot contain control characters.")},
      {"U+0085 inside", R"({"name":"a\u0085b","scopes":["chat"]})", "application/json", 400,
       error_record("invalid", "API key name cannot contain control characters.")},
      {"U+00A0 inside", R"({"name":"a\u00a0b","scopes":["chat"]})", "application/json", 201, ""},
      {"no scope", R"({"name":"a","scopes":[]})", "application/json", 400,
       error_record("invalid", "Pick at least one scope for the API key.")},
      {"expired", R"({"name":"a","scopes":["chat"],"expires_at":1000})", "application/json", 400,
       error_record("invalid", "Expiry time must be in the future.")},
      {"too far", R"({"name":"a","scopes":["chat"],"expires_at":)" + std::to_string(far) + "}", "application/json", 400,
       error_record("invalid", "Expiry time cannot be more than 5 years in the future.")},
      {"null expiry", R"({"name":"a","scopes":["go_live"],"expires_at":null})", "application/json", 201, ""},
  };
  int created = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = call("POST", "/api/v1/api-keys", c.body, c.content_type);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    if (c.status == 201) {
      ++created;
      continue;
    }
    EXPECT_TRUE(answer.body.starts_with(c.record_start)) << answer.body;
  }
  // Only the accepted ones were written.
  const Answer listed = call("GET", "/api/v1/api-keys");
  EXPECT_EQ(listed.json.find("keys")->as_array()->size(), static_cast<std::size_t>(created));
}

TEST(ApiKeyExpiry, BoundsAreNowExclusiveAndFiveYearsInclusive) {
  constexpr std::int64_t now = 1'700'000'000'000;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::optional<std::int64_t> expires_at;
    std::int64_t now;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {std::nullopt, now, nullptr},
      {now, now, "Expiry time must be in the future."},
      {now + 1, now, nullptr},
      {now + kMaxApiKeyLifetimeMs, now, nullptr},
      {now + kMaxApiKeyLifetimeMs + 1, now, "Expiry time cannot be more than 5 years in the future."},
      {kMax, kMax - 5, nullptr},  // the bound saturates instead of wrapping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expires_at.value_or(-1));
    const auto refusal = check_api_key_expiry(c.expires_at, c.now);
    if (c.refusal == nullptr) {
      EXPECT_FALSE(refusal) << *refusal;
    } else {
      EXPECT_EQ(refusal.value_or(""), c.refusal);
    }
  }
}

TEST_F(KeysServerTest, ThirtyTwoUnrevokedKeysBlockACreateUntilOneIsRevoked) {
  seed_key("expired0", now_ms() - 1000);  // expired but not revoked: still counts
  for (int i = 1; i < 32; ++i) seed_key("k" + std::to_string(i));
  const std::string body = R"({"name":"one more","scopes":["chat"]})";
  const Answer refused = create(body);
  EXPECT_EQ(refused.status, 409u);
  EXPECT_EQ(
      refused.body,
      R"({"error":{"code":"conflict","hint":null,"message":"You can have at most 32 active API keys. Revoke an unused key first."}})");
  EXPECT_EQ(call("DELETE", "/api/v1/api-keys/expired0").status, 204u);
  EXPECT_EQ(create(body).status, 201u);
}

TEST_F(KeysServerTest, RevokingAnUnknownOrBlankIdIsNotFound) {
  seed_key("real0");
  const std::string record =
      R"({"error":{"code":"not_found","hint":"Reload the page; it may have been deleted.","message":"That API key doesn't exist."}})";
  for (const char* id : {"nobody", "%20%20", "%20real1%20"}) {
    SCOPED_TRACE(id);
    const Answer answer = call("DELETE", std::string("/api/v1/api-keys/") + id);
    EXPECT_EQ(answer.status, 404u);
    EXPECT_EQ(answer.body, record);
  }
  // The id is trimmed before the lookup.
  EXPECT_EQ(call("DELETE", "/api/v1/api-keys/%20real0%20").status, 204u);
}

TEST_F(KeysServerTest, ListShowsTheNewestHundredLogRows) {
  seed_key("k0");
  for (int i = 0; i < 105; ++i) {
    ASSERT_TRUE(store::record_api_key_use(*engine_->db(), "k0", "seed", "GET", "/p" + std::to_string(i), 200));
  }
  const Answer listed = call("GET", "/api/v1/api-keys");
  ASSERT_EQ(listed.status, 200u);
  const json::Array& audit = *listed.json.find("audit")->as_array();
  ASSERT_EQ(audit.size(), 100u);
  EXPECT_EQ(text_at(audit.front(), "path"), "/p104");
  EXPECT_EQ(text_at(audit.back(), "path"), "/p5");
}

TEST_F(KeysServerTest, OnlyThisComputerManagesKeys) {
  seed_key("k0");
  http::Router router;
  ASSERT_TRUE(api_key_routes(*engine_)(router));
  const std::string lan =
      R"({"error":{"code":"forbidden","hint":null,"message":"API keys are managed on this computer, not from another device."}})";
  const std::string remote =
      R"({"error":{"code":"forbidden","hint":null,"message":"API keys are managed on this computer, not over remote access."}})";
  struct Case {
    const char* name;
    std::optional<std::string> peer;
    bool remote;
    const char* method;
    const char* path;
    unsigned status;
    std::string body;  // empty: not checked
  };
  const Case cases[] = {
      {"LAN list", "192.168.1.20", false, "GET", "/api-keys", 403, lan},
      {"LAN create", "192.168.1.20", false, "POST", "/api-keys", 403, lan},
      {"LAN revoke", "192.168.1.20", false, "DELETE", "/api-keys/k0", 403, lan},
      {"remote list", std::nullopt, true, "GET", "/api-keys", 403, remote},
      {"remote from loopback", "127.0.0.1", true, "POST", "/api-keys", 403, remote},
      {"mapped loopback", "::ffff:127.0.0.1", false, "GET", "/api-keys", 200, ""},
      {"IPv6 loopback", "::1", false, "POST", "/api-keys", 201, ""},
      {"no peer", std::nullopt, false, "GET", "/api-keys", 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    http::Request request;
    request.method = c.method;
    http::set_target(request, c.path);
    if (c.peer) request.peer = http::PeerAddress{*c.peer, 50000};
    if (c.remote) request.set_extension(RemotePrincipal{"phone", false});
    if (std::string_view(c.method) == "POST") {
      request.headers.set("Content-Type", "application/json");
      request.body = http::memory_body(R"({"name":"x","scopes":["chat"]})");
    }
    const http::Response answer = run(router.handle(std::move(request)));
    EXPECT_EQ(answer.status, c.status) << answer.body;
    if (!c.body.empty()) {
      EXPECT_EQ(answer.body, c.body);
    }
  }
  // The refused revoke left the key alone.
  const auto keys = store::list_api_keys(*engine_->db());
  ASSERT_TRUE(keys);
  for (const auto& key : *keys) EXPECT_FALSE(key.revoked_at) << key.id;
}

}  // namespace
}  // namespace qv::server
