#include "qv/engine/host/testkit/fake_studio_host.hpp"

#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>
#include <string>
#include <utility>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::testkit {
namespace {

using engine::StudioStatus;
using Texts = std::vector<std::string>;

template <class T>
T run_await(boost::asio::awaitable<T> task) {
  boost::asio::io_context io;
  auto future = boost::asio::co_spawn(io, std::move(task), boost::asio::use_future);
  io.run();
  return future.get();
}

TEST(FakeStudioHost, RecordsCallsAndAnswersAsScripted) {
  FakeStudioHost host;
  host.push_answer<StudioStatus>("start", fail(std::string("The window closed.")));
  StudioStatus running;
  running.available = true;
  running.running = true;
  host.set_answer<StudioStatus>("start", running);
  host.set_value<std::pair<bool, bool>>("outputs_live", {true, false});

  EXPECT_EQ(run_await(host.start()), (Result<StudioStatus, std::string>(fail(std::string("The window closed.")))));
  EXPECT_EQ(run_await(host.start()), (Result<StudioStatus, std::string>(running)));
  EXPECT_EQ(host.outputs_live(), std::make_pair(true, false));
  EXPECT_TRUE(run_await(host.start_stream("rtmp://live.example/app", "key", {{1280, 720, 3000}})));
  EXPECT_TRUE(run_await(host.set_stream_bitrate(70)));
  EXPECT_TRUE(run_await(host.set_virtual_camera(true, std::nullopt)));

  EXPECT_EQ(host.texts(), (Texts{"start()", "start()", "outputs_live()", "start_stream(rtmp://live.example/app, key, 1 items)",
                                 "set_stream_bitrate(70)", "set_virtual_camera(true, none)"}));
  const auto starts = host.calls_of("start_stream");
  ASSERT_EQ(starts.size(), 1U);
  const auto& qualities = std::get<2>(starts[0].values_as<std::string, std::string, std::vector<engine::ExtraQuality>>());
  EXPECT_EQ(qualities, (std::vector<engine::ExtraQuality>{{1280, 720, 3000}}));
}

TEST(FakeStudioHost, UnscriptedOperationsAnswerEmptyValues) {
  FakeStudioHost host;
  EXPECT_EQ(run_await(host.status()), StudioStatus{});
  EXPECT_EQ(run_await(host.stream_status()), (Result<json::Value, std::string>(json::Value())));
  EXPECT_TRUE(run_await(host.stop_stream()));
  EXPECT_EQ(run_await(host.encode_load()), std::nullopt);
  EXPECT_EQ(host.levels({"Mic"}, 3), std::nullopt);
  EXPECT_EQ(host.output_status(), std::nullopt);
  EXPECT_TRUE(host.can_stream());
  run_await(host.discard_stream_delay());
  EXPECT_EQ(host.texts(), (Texts{"status()", "stream_status()", "stop_stream()", "encode_load()",
                                 "levels([\"Mic\"], 3)", "output_status()", "can_stream()",
                                 "discard_stream_delay()"}));
}

// The empty status is what a failed status read answers; its JSON keeps the three texts
// as null and leaves the two reports out.
TEST(StudioStatusJson, WritesAbsentTextsAsNullAndLeavesReportsOut) {
  EXPECT_EQ(json::write_text(StudioStatus{}),
            R"({"available":false,"running":false,"version":null,"renderer":null,"detail":null})");
  StudioStatus open;
  open.available = true;
  open.running = true;
  open.version = "Quorcore 4.1.1";
  open.renderer = "quorvel";
  open.recovered = studio::Recovered{true, false, true, {"Twitch"}, {}};
  EXPECT_EQ(json::write_text(open),
            R"({"available":true,"running":true,"version":"Quorcore 4.1.1","renderer":"quorvel","detail":null,)"
            R"("recovered":{"record":true,"replay":false,"live":true,"again":["Twitch"],"failed":[]}})");
}

}  // namespace
}  // namespace qv::testkit
