#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "qv/errors/api_error.hpp"
#include "qv/errors/connector_error.hpp"
#include "qv/errors/error_response.hpp"
#include "qv/json/parse.hpp"

namespace {

using qv::ApiError;
using qv::ErrorResponse;

ApiError retrying(ApiError e, std::uint64_t seconds) {
  e.retry_after = seconds;
  return e;
}

TEST(ErrorResponse, StatusBodyAndRetryAfter) {
  struct Case {
    std::string label;
    ApiError error;
    ErrorResponse want;
  } cases[] = {
      {"absent hint is null",
       ApiError{404, "no_route", "There's no such API route.", std::nullopt, std::nullopt},
       {404, R"({"error":{"code":"no_route","hint":null,"message":"There's no such API route."}})",
        std::nullopt}},
      {"empty hint is an empty string", ApiError::new_(403, "forbidden", "No.", ""),
       {403, R"({"error":{"code":"forbidden","hint":"","message":"No."}})", std::nullopt}},
      {"retry_after 0 is sent as 0", retrying(ApiError::new_(429, "rate_limited", "Wait.", "h"), 0),
       {429, R"({"error":{"code":"rate_limited","hint":"h","message":"Wait."}})", "0"}},
      {"retry_after in plain digits",
       retrying(ApiError::new_(429, "rate_limited", "Wait.", "h"), 18446744073709551615u),
       {429, R"({"error":{"code":"rate_limited","hint":"h","message":"Wait."}})",
        "18446744073709551615"}},
      {"connector rate limit of 0 s asks for 1",
       ApiError::from_connector_error({"Kick", qv::ConnectorError::RateLimited{0}}),
       {429,
        R"({"error":{"code":"platform_rate_limited","hint":null,"message":"Kick asked us to slow down; try again in 0 s"}})",
        "1"}},
      {"quotes, backslashes, controls and UTF-8",
       ApiError::new_(400, "invalid", "Say \"hi\" \\ to caf\u00e9 \U0001F600\n\t\x01/",
                      "Settings \u2192 Accounts."),
       {400,
        "{\"error\":{\"code\":\"invalid\",\"hint\":\"Settings \u2192 Accounts.\","
        "\"message\":\"Say \\\"hi\\\" \\\\ to caf\u00e9 \U0001F600\\n\\t\\u0001/\"}}",
        std::nullopt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApiError::to_response(c.error), c.want) << c.label;
  }
  EXPECT_EQ(ErrorResponse::content_type, "application/json");
  EXPECT_EQ(ErrorResponse::retry_after_header, "retry-after");
}

// A client reading the body gets back exactly the texts that went in.
TEST(ErrorResponse, TextsSurviveTheRoundTrip) {
  const std::string texts[] = {
      "Say \"hi\"", "back\\slash", "caf\u00e9 \u2192 \U0001F600", "line\nbreak\x7f", "",
      std::string("nul\0byte", 8),
  };
  for (const std::string& t : texts) {
    ErrorResponse r = ApiError::to_response(ApiError::new_(400, "invalid", t, t));
    auto parsed = qv::json::parse(r.body);
    ASSERT_TRUE(parsed.has_value()) << r.body;
    const qv::json::Value* error = parsed->find("error");
    ASSERT_NE(error, nullptr);
    for (const char* key : {"message", "hint"}) {
      const qv::json::Value* v = error->find(key);
      ASSERT_NE(v, nullptr);
      ASSERT_NE(v->as_string(), nullptr);
      EXPECT_EQ(*v->as_string(), t) << key;
    }
  }
}

}  // namespace
