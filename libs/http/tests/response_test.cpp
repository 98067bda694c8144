// The HTTP form of the error record: status, JSON body and retry-after.
#include "qv/http/response.hpp"

#include <gtest/gtest.h>

#include "qv/errors/api_error.hpp"
#include "qv/errors/connector_error.hpp"
#include "qv/errors/store_error.hpp"

namespace qv::http {
namespace {

TEST(ErrorResponse, Rendering) {
  struct Case {
    ApiError error;
    int status;
    std::string body;
    std::optional<std::string> retry_after;
  };
  const Case cases[] = {
      {ApiError{404, "no_route", "There's no such API route.", std::nullopt, std::nullopt}, 404,
       R"({"error":{"code":"no_route","hint":null,"message":"There's no such API route."}})", std::nullopt},
      {ApiError::new_(422, "unavailable", "Not now.", ""), 422,
       R"({"error":{"code":"unavailable","hint":"","message":"Not now."}})", std::nullopt},
      {ApiError{429, "rate_limited", "Slow down.", std::nullopt, 0}, 429,
       R"({"error":{"code":"rate_limited","hint":null,"message":"Slow down."}})", "0"},
      {ApiError{429, "rate_limited", "Slow down.", std::nullopt, 120}, 429,
       R"({"error":{"code":"rate_limited","hint":null,"message":"Slow down."}})", "120"},
      {ApiError::from_connector_error(ConnectorError{"Twitch", ConnectorError::RateLimited{0}}), 429,
       R"({"error":{"code":"platform_rate_limited","hint":null,"message":"Twitch asked us to slow down; try again in 0 s"}})",
       "1"},
      {ApiError::from_connector_error(ConnectorError{"Kick", ConnectorError::NotConnected{}}), 422,
       "{\"error\":{\"code\":\"unavailable\",\"hint\":\"Connect the account in Settings \xE2\x86\x92 "
       "Accounts.\",\"message\":\"Kick isn't connected\"}}",
       std::nullopt},
      {ApiError::with_hint(ApiError::invalid("Say \"hi\" \\ caf\xC3\xA9\n"), "new"), 400,
       "{\"error\":{\"code\":\"invalid\",\"hint\":\"new\",\"message\":\"Say \\\"hi\\\" \\\\ caf\xC3\xA9\\n\"}}",
       std::nullopt},
  };
  for (const auto& c : cases) {
    const Response r = Response::from_error(c.error);
    EXPECT_EQ(r.status, c.status) << c.body;
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.headers.get("content-type"), std::optional<std::string_view>("application/json"));
    const auto retry = r.headers.get("retry-after");
    EXPECT_EQ(retry ? std::optional<std::string>(*retry) : std::nullopt, c.retry_after) << c.body;
  }
}

}  // namespace
}  // namespace qv::http
