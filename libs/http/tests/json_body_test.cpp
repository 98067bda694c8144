// The JSON body extractor over bodies held in memory: the order of its checks and the
// exact answers of each refusal.
#include "qv/http/json_body.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::http {
namespace {

namespace asio = boost::asio;

struct Caps {
  bool enabled = false;
  std::uint8_t level = 0;
};
QV_JSON_RECORD(Caps, field("enabled", &Self::enabled), field("level", &Self::level, defaulted))

struct Filter {
  Caps caps;
  std::vector<Caps> more;
  std::uint32_t timeout_seconds = 0;
};
QV_JSON_RECORD(Filter, field("caps", &Self::caps), field("more", &Self::more, defaulted),
               field("timeout_seconds", &Self::timeout_seconds))

// A body source that says it will deliver `declared` bytes but breaks if read.
class Declared final : public BodySource {
 public:
  explicit Declared(std::uint64_t declared) : declared_(declared) {}
  std::uint64_t size_hint() const override { return declared_; }
  bool done() const override { return false; }
  asio::awaitable<Result<bool, BodyError>> read_some(std::string&) override {
    ADD_FAILURE() << "the body was read";
    co_return fail(BodyError::Broken);
  }

 private:
  std::uint64_t declared_;
};

Request json_request(std::string body, std::optional<std::string> content_type = "application/json") {
  Request r;
  r.method = "POST";
  set_target(r, "/goals");
  if (content_type) r.headers.add("Content-Type", *content_type);
  r.body = memory_body(std::move(body));
  return r;
}

template <class T>
Result<T, ApiError> extract(Request request) {
  asio::io_context io;
  std::optional<Result<T, ApiError>> out;
  asio::co_spawn(io, json_body<T>(request), [&](std::exception_ptr e, Result<T, ApiError> r) {
    if (e) std::rethrow_exception(e);
    out = std::move(r);
  });
  io.run();
  return std::move(*out);
}

}  // namespace
}  // namespace qv::http

namespace qv {
// Readable failures.
inline void PrintTo(const ApiError& e, std::ostream* os) {
  *os << e.status << " " << e.code << " \"" << e.message << "\" hint=" << e.hint.value_or("(none)");
}
}  // namespace qv

namespace qv::http {
namespace {

ApiError refusal(int status, std::string_view code, std::string message) {
  return ApiError{static_cast<std::uint16_t>(status), code, std::move(message), std::nullopt, std::nullopt};
}

TEST(JsonBody, ContentTypes) {
  struct Case {
    std::optional<std::string> content_type;
    bool passes;
  };
  const Case cases[] = {
      {"application/json", true},
      {"application/json; charset=utf-8", true},
      {"Application/JSON", true},
      {"application/problem+json", true},
      {"application/vnd.api+JSON ; q=\"a;b\"", true},
      {"text/json", false},
      {"application/x-www-form-urlencoded", false},
      {std::nullopt, false},
      {"application/json; charset", false},
      {"application/", false},
      {"json", false},
      {"application/json\x80", false},
      {"application/jsonx", false},
  };
  for (const auto& c : cases) {
    auto r = extract<json::Value>(json_request("{}", c.content_type));
    if (c.passes) {
      EXPECT_TRUE(r.has_value()) << c.content_type.value_or("(none)");
      continue;
    }
    ASSERT_FALSE(r.has_value()) << c.content_type.value_or("(none)");
    EXPECT_EQ(r.error(),
              refusal(415, "wrong_content_type", "Send JSON with the header Content-Type: application/json."));
  }
}

TEST(JsonBody, DeclaredLengthComesFirst) {
  const ApiError too_large = refusal(413, "too_large", "The request is too big; the limit is 1024 KB.");
  // Over the limit: refused unread, even with a wrong content type.
  for (std::optional<std::string> type : {std::optional<std::string>("application/json"),
                                          std::optional<std::string>("text/plain"), std::optional<std::string>()}) {
    Request r = json_request("", type);
    r.body = std::make_shared<Declared>(1'048'577);
    auto out = extract<json::Value>(std::move(r));
    ASSERT_FALSE(out.has_value());
    EXPECT_EQ(out.error(), too_large);
  }
  // Exactly the limit passes the first check; the bytes that arrive decide.
  std::string big = "\"" + std::string(1'048'574, 'a') + "\"";
  ASSERT_EQ(big.size(), 1'048'576u);
  EXPECT_TRUE(extract<json::Value>(json_request(big)).has_value());
  // More bytes than the route allows.
  Request small = json_request("[1,2,3]");
  small.body_limit = 4;
  auto out = extract<json::Value>(std::move(small));
  ASSERT_FALSE(out.has_value());
  EXPECT_EQ(out.error(), too_large);
}

TEST(JsonBody, NotJson) {
  const ApiError not_json = refusal(400, "invalid", "The request isn't valid JSON.");
  std::string deep_ok(127, '[');
  deep_ok += std::string(127, ']');
  std::string too_deep(128, '[');
  too_deep += std::string(128, ']');
  struct Case {
    std::string body;
    bool passes;
  };
  const Case cases[] = {
      {"", false},        {"  \n", false},     {"{", false},      {"{} x", false},     {"{},", false},  {"{}{}", false},
      {"\"\\q\"", false}, {"\"\xff\"", false}, {too_deep, false}, {"{} \r\n\t", true}, {deep_ok, true},
  };
  for (const auto& c : cases) {
    auto out = extract<json::Value>(json_request(c.body));
    EXPECT_EQ(out.has_value(), c.passes) << c.body.substr(0, 20);
    if (!c.passes && !out.has_value()) {
      EXPECT_EQ(out.error(), not_json) << c.body.substr(0, 20);
    }
  }
}

TEST(JsonBody, DataErrorsCarryPathAndPosition) {
  const std::string prefix = "A field is missing or wrong: Failed to deserialize the JSON body into the target type: ";
  struct Case {
    std::string body;
    std::string tail;
  };
  const Case cases[] = {
      {R"({"caps":{"enabled":1},"timeout_seconds":1})",
       "caps.enabled: invalid type: integer `1`, expected a boolean at line 1 column 20"},
      {R"({"caps":{"enabled":true},"more":[{"enabled":true},{"enabled":true,"level":300}],"timeout_seconds":1})",
       "more[1].level: invalid value: integer `300`, expected u8 at line 1 column 77"},
      {R"({"caps":{"enabled":true},"timeout_seconds":-1})",
       "timeout_seconds: invalid value: integer `-1`, expected u32 at line 1 column 45"},
      {R"({"caps":{"enabled":true}})", "missing field `timeout_seconds` at line 1 column 25"},
      {R"("text")", "invalid type: string \"text\", expected struct Filter at line 1 column 6"},
  };
  for (const auto& c : cases) {
    auto out = extract<Filter>(json_request(c.body));
    ASSERT_FALSE(out.has_value()) << c.body;
    EXPECT_EQ(out.error(), refusal(400, "invalid", prefix + c.tail)) << c.body;
  }
}

TEST(JsonBody, AnyObjectKeepsLastOfRepeatedName) {
  auto ok = extract<json::Object>(json_request(R"({"b":1,"a":1,"a":2})"));
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(json::write_compact(json::Value(*ok)), R"({"a":2,"b":1})");
  auto wrong = extract<json::Object>(json_request("[]"));
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error().message,
            "A field is missing or wrong: Failed to deserialize the JSON body into the target "
            "type: invalid type: sequence, expected a map at line 1 column 1");
}

}  // namespace
}  // namespace qv::http
