#include "qv/log/filter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qv::log::Level;
using qv::log::LogFilter;

struct Check {
  Level level;
  const char* target;
  bool allowed;
};

TEST(LogFilter, DefaultIsInfoWithWindowAndWebviewAtWarn) {
  const auto f = LogFilter::default_filter();
  const Check checks[] = {
      {Level::info, "quorvel", true},
      {Level::debug, "quorvel_engine::golive", false},
      {Level::info, "quorvel::window", false},
      {Level::warn, "quorvel::window", true},
      {Level::info, "quorvel::webview::ipc", false},
      {Level::error, "quorvel::webview", true},
      {Level::info, "quorvel::windows", true},  // another module, not under the window layer
  };
  for (const auto& c : checks) EXPECT_EQ(f.allows(c.level, c.target), c.allowed) << c.target;
}

TEST(LogFilter, ParsesValidDirectives) {
  struct Case {
    const char* text;
    std::vector<Check> checks;
  };
  const Case cases[] = {
      {"debug", {{Level::debug, "any", true}, {Level::trace, "any", false}}},
      {"WARN", {{Level::warn, "any", true}, {Level::info, "any", false}}},
      {"info,quorvel_engine=trace",
       {{Level::trace, "quorvel_engine", true},
        {Level::trace, "quorvel_engine::golive", true},
        {Level::trace, "quorvel_enginex", false},
        {Level::debug, "quorvel", false}}},
      // the most specific target wins, in any order
      {"a::b=error, a=debug, info",
       {{Level::debug, "a::c", true}, {Level::warn, "a::b::c", false}, {Level::error, "a::b", true}}},
      // no bare level: everything else at error
      {"quorvel=debug", {{Level::debug, "quorvel", true}, {Level::warn, "other", false}, {Level::error, "other", true}}},
      // a bare target enables all its levels
      {"warn,quorvel_store", {{Level::trace, "quorvel_store::db", true}, {Level::info, "x", false}}},
      {"off", {{Level::error, "any", false}}},
      {"trace,df=off", {{Level::error, "df::stream", false}, {Level::trace, "dfx", true}}},
      {"x=info,x=debug", {{Level::debug, "x", true}}},  // a repeated target keeps the last
      {" info , ,y=warn ", {{Level::info, "z", true}, {Level::info, "y", false}}},
  };
  for (const auto& c : cases) {
    const auto f = LogFilter::parse(c.text);
    ASSERT_TRUE(f.has_value()) << c.text;
    for (const auto& check : c.checks) {
      EXPECT_EQ(f->allows(check.level, check.target), check.allowed) << c.text << " / " << check.target;
    }
  }
}

TEST(LogFilter, RefusesMalformedDirectives) {
  const char* cases[] = {"", " , ", "info,x=loud", "debug,x=", "=info", "x=",
                         "a=b=c", "x y=info", "[span]=debug", "info;x=debug"};
  for (const char* text : cases) EXPECT_FALSE(LogFilter::parse(text).has_value()) << text;
}

TEST(LogFilter, MostVerboseLevel) {
  EXPECT_EQ(LogFilter::default_filter().most_verbose(), Level::info);
  EXPECT_EQ(LogFilter::parse("warn,a=trace")->most_verbose(), Level::trace);
  EXPECT_EQ(LogFilter::parse("off")->most_verbose(), std::nullopt);
}

}  // namespace
