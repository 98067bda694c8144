// The interface's answers for a platform that lacks an operation.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qv/connector/connector.hpp"
#include "run_await.hpp"

namespace qv {
namespace {

using testing::run_await;

// Implements only what every platform must; the rest keeps the defaults.
class BareConnector : public Connector {
 public:
  explicit BareConnector(Platform platform) : platform_(platform) {}

  Result<StreamTarget, ConnectorError> target = StreamTarget{"rtmp://ingest.example/app", "key-1", "backup", "label"};
  int target_calls = 0;

  std::string fmt() const override { return "BareConnector"; }
  Platform platform() const override { return platform_; }
  ConnectorCapabilities capabilities() const override { return {}; }
  ConnectorResult<void> send_chat(std::string, std::optional<std::string>) override { co_return Result<void, ConnectorError>{}; }
  ConnectorResult<void> delete_message(std::string) override { co_return Result<void, ConnectorError>{}; }
  ConnectorResult<void> timeout_user(std::string, std::uint32_t, std::optional<std::string>) override {
    co_return Result<void, ConnectorError>{};
  }
  ConnectorResult<void> ban_user(std::string, std::optional<std::string>) override { co_return Result<void, ConnectorError>{}; }
  ConnectorResult<void> unban_user(std::string) override { co_return Result<void, ConnectorError>{}; }
  ConnectorResult<void> set_chat_modes(ChatModeChange) override { co_return Result<void, ConnectorError>{}; }
  ConnectorResult<std::vector<std::string>> update_stream_info(StreamInfo) override {
    co_return std::vector<std::string>{};
  }
  ConnectorResult<StreamTarget> stream_target() override {
    ++target_calls;
    co_return target;
  }

 private:
  Platform platform_;
};

// The answer of a call that must succeed.
template <class T>
T ok(Result<T, ConnectorError> r) {
  EXPECT_TRUE(r) << r.error().text();
  return r ? std::move(*r) : T{};
}

// The display text of the error, or "ok".
template <class T>
std::string outcome(const Result<T, ConnectorError>& r) {
  return r ? "ok" : r.error().text();
}

TEST(ConnectorDefaults, RefusalsCarryTheCapabilityTextOfTheImplementationsPlatform) {
  struct Case {
    const char* op;
    std::function<std::string(Connector&)> call;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"set_thumbnail", [](Connector& c) { return outcome(run_await(c.set_thumbnail({1, 2}, "image/png"))); },
       "Kick doesn't let apps set a stream thumbnail"},
      {"add_stream_marker", [](Connector& c) { return outcome(run_await(c.add_stream_marker("x"))); },
       "Kick doesn't let apps add stream markers"},
      {"add_chapters", [](Connector& c) { return outcome(run_await(c.add_chapters("v", "0:00 Start"))); },
       "Kick doesn't let apps add chapters to a video"},
      {"upload_video", [](Connector& c) { return outcome(run_await(c.upload_video(nullptr, {}, {}))); },
       "Kick doesn't let apps upload videos"},
      {"schedule_broadcast", [](Connector& c) { return outcome(run_await(c.schedule_broadcast({}, 0))); },
       "Kick doesn't let apps schedule a broadcast"},
      {"vertical_target", [](Connector& c) { return outcome(run_await(c.vertical_target())); },
       "Kick doesn't let apps take a second, vertical stream"},
      {"channel_totals", [](Connector& c) { return outcome(run_await(c.channel_totals(true))); },
       "Kick doesn't let apps give out a channel total"},
      {"start_poll", [](Connector& c) { return outcome(run_await(c.start_poll({"Q?", {"a", "b"}, 60}))); },
       "Kick doesn't let apps run native polls"},
  };
  BareConnector kick(Platform::Kick);
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(kick), c.expected) << c.op;
  }
  // The same default names the platform that keeps it.
  BareConnector twitch(Platform::Twitch);
  auto upload = run_await(twitch.upload_video(nullptr, {}, {}));
  ASSERT_FALSE(upload);
  EXPECT_EQ(upload.error(), (ConnectorError{"Twitch", ConnectorError::Unsupported{"upload videos"}}));
}

TEST(ConnectorDefaults, QuietDefaultsAnswerNothing) {
  BareConnector f(Platform::Facebook);
  EXPECT_EQ(ok(run_await(f.lookup_user("someone"))), std::optional<std::string>{});
  EXPECT_EQ(ok(run_await(f.search_categories("just chatting"))), std::vector<CategoryMatch>{});
  EXPECT_EQ(ok(run_await(f.last_broadcast(1'700'000'000'000))), std::optional<LastBroadcast>{});
  EXPECT_EQ(ok(run_await(f.followed_since("u1"))), std::optional<std::int64_t>{});
  EXPECT_EQ(ok(run_await(f.is_live())), std::optional<std::uint64_t>{});
  EXPECT_EQ(ok(run_await(f.polls_available())), std::optional<PlatformPollCapability>{});
  EXPECT_EQ(ok(run_await(f.poll_results("p1"))), std::optional<NativePollState>{});
  EXPECT_EQ(ok(run_await(f.end_poll("p1"))), std::optional<NativePollState>{});
  f.note_destinations({"k1", "k2"});  // ignored, never fails
  EXPECT_EQ(f.target_calls, 0);  // none of them asks the platform anything
}

TEST(ConnectorDefaults, IngestIsTheStreamTargetsServerAndOwnIngestFollowsIt) {
  BareConnector kick(Platform::Kick);
  EXPECT_EQ(ok(run_await(kick.ingest())), "rtmp://ingest.example/app");
  EXPECT_EQ(ok(run_await(kick.own_ingest())), "rtmp://ingest.example/app");
  EXPECT_EQ(kick.target_calls, 2);

  const ConnectorError limited{"Kick", ConnectorError::RateLimited{30}};
  kick.target = fail(limited);
  auto ingest = run_await(kick.ingest());
  auto own = run_await(kick.own_ingest());
  ASSERT_FALSE(ingest);
  ASSERT_FALSE(own);
  EXPECT_EQ(ingest.error(), limited);
  EXPECT_EQ(own.error(), limited);
  EXPECT_EQ(own.error().text(), "Kick asked us to slow down; try again in 30 s");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(PollCapabilityJson, WritesTheReasonOnlyWhenThereIsOne) {
  const PollLimits kick{2, 5, 10, 1800, true, 120, 60};
  struct Case {
    PlatformPollCapability capability;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{Platform::Kick, PollMode::ChatFallback, "platform_unsupported", kick},
       R"({"platform":"kick","mode":"chat_fallback","reason":"platform_unsupported","limits":{"min_options":2,)"
       R"("max_options":5,"min_duration_s":10,"max_duration_s":1800,"supports_no_timer":true,"question_chars":120,)"
       R"("option_chars":60}})"},
      {{Platform::Twitch, PollMode::Native, std::nullopt, {2, 5, 15, 1800, true, 60, 25}},
       R"({"platform":"twitch","mode":"native","limits":{"min_options":2,"max_options":5,"min_duration_s":15,)"
       R"("max_duration_s":1800,"supports_no_timer":true,"question_chars":60,"option_chars":25}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json::write_text(c.capability), c.text);
    EXPECT_EQ(json::read_text<PlatformPollCapability>(c.text), (Result<PlatformPollCapability, json::Error>(c.capability)));
  }
}

}  // namespace
}  // namespace qv
