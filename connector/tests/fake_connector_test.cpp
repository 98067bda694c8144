#include "qv/connector/testkit/fake_connector.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/use_future.hpp>
#include <variant>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "run_await.hpp"

namespace qv::testkit {
namespace {

using qv::testing::run_await;
using Texts = std::vector<std::string>;

TEST(FakeConnector, RecordsEveryCallInOrderWithItsArguments) {
  FakeConnector fake(Platform::Twitch);
  ASSERT_TRUE(run_await(fake.timeout_user("u1", 600, "spam")));
  ASSERT_TRUE(run_await(fake.ban_user("u2", std::nullopt)));
  ASSERT_TRUE(run_await(fake.send_chat("hello", "m7")));
  ASSERT_TRUE(run_await(fake.set_chat_modes({ChatMode::Slow, 30, true})));
  EXPECT_FALSE(run_await(fake.set_thumbnail({1, 2, 3}, "image/png")));  // the default refusal
  fake.note_destinations({"k1", "k2"});
  (void)run_await(fake.channel_totals(true));

  EXPECT_EQ(fake.texts(), (Texts{"timeout_user(u1, 600, spam)", "ban_user(u2, none)", "send_chat(hello, m7)",
                                 "set_chat_modes(slow, true, 30)", "set_thumbnail(3 bytes, image/png)",
                                 "note_destinations([\"k1\",\"k2\"])", "channel_totals(true)"}));
  const auto timeouts = fake.calls_of("timeout_user");
  ASSERT_EQ(timeouts.size(), 1U);
  EXPECT_EQ(timeouts[0], (Call{"timeout_user", {"u1", "600", "spam"}, {}}));
  const auto& [user, seconds, reason] = timeouts[0].values_as<std::string, std::uint32_t, std::optional<std::string>>();
  EXPECT_EQ(user, "u1");
  EXPECT_EQ(seconds, 600U);
  EXPECT_EQ(reason, "spam");
  EXPECT_THROW((void)timeouts[0].values_as<std::string>(), std::logic_error);
}

TEST(FakeConnector, AnswersQueuedAnswersFirstThenTheDefault) {
  FakeConnector fake(Platform::Kick);
  const auto refused = fake.error(ConnectorError::Refused{"no"});
  fake.push_answer<std::optional<std::string>>("lookup_user", std::optional<std::string>("Just Chatting"));
  fake.push_answer<std::optional<std::string>>("lookup_user", fail(refused));
  fake.set_answer<std::optional<std::string>>("lookup_user", std::optional<std::string>("Art"));

  using R = Result<std::optional<std::string>, ConnectorError>;
  EXPECT_EQ(run_await(fake.lookup_user("a")), R(std::optional<std::string>("Just Chatting")));
  EXPECT_EQ(run_await(fake.lookup_user("b")), R(fail(refused)));
  EXPECT_EQ(run_await(fake.lookup_user("c")), R(std::optional<std::string>("Art")));
  EXPECT_EQ(run_await(fake.lookup_user("d")), R(std::optional<std::string>("Art")));
  EXPECT_EQ(refused.text(), "Kick refused: no");
}

TEST(FakeConnector, UnscriptedOperationsSucceedEmptyOrKeepTheInterfaceDefault) {
  FakeConnector fake(Platform::Facebook);
  EXPECT_TRUE(run_await(fake.delete_message("m1")));
  EXPECT_EQ(run_await(fake.update_stream_info({})), (Result<std::vector<std::string>, ConnectorError>({})));
  auto marker = run_await(fake.add_stream_marker("x"));
  ASSERT_FALSE(marker);
  EXPECT_EQ(marker.error().text(), "Facebook doesn't let apps add stream markers");

  // The default ingest asks the (scripted) stream target.
  fake.set_answer<StreamTarget>("stream_target", StreamTarget{"rtmps://live.example:443/rtmp", "sk", {}, {}});
  EXPECT_EQ(run_await(fake.own_ingest()), (Result<std::string, ConnectorError>("rtmps://live.example:443/rtmp")));
  std::vector<std::string> ops;
  for (const auto& call : fake.calls()) ops.push_back(call.op);
  EXPECT_EQ(ops, (Texts{"delete_message", "update_stream_info", "add_stream_marker", "own_ingest", "ingest",
                        "stream_target"}));
}

TEST(FakeConnector, AnAnswerScriptedWithTheWrongTypeIsAFaultOfTheTest) {
  FakeConnector fake;
  fake.push_answer<std::string>("is_live", std::string("oops"));
  EXPECT_THROW((void)run_await(fake.is_live()), std::logic_error);
}

TEST(FakeConnector, WaitsForCallsMadeOnAnotherThread) {
  auto fake = std::make_shared<FakeConnector>();
  EXPECT_FALSE(fake->wait_for_calls(1, std::chrono::milliseconds(1)));
  std::thread caller([fake] {
    for (int i = 0; i < 3; ++i) (void)run_await(fake->delete_message("m" + std::to_string(i)));
  });
  EXPECT_TRUE(fake->wait_for_calls(3, std::chrono::seconds(10)));
  caller.join();
  EXPECT_EQ(fake->texts(), (Texts{"delete_message(m0)", "delete_message(m1)", "delete_message(m2)"}));
}

TEST(FakeConnector, AHeldOperationWaitsUntilReleasedOrUntilItsCallerGivesUp) {
  using namespace boost::asio::experimental::awaitable_operators;
  auto fake = std::make_shared<FakeConnector>(Platform::Twitch);
  fake->set_answer<std::optional<std::string>>("lookup_user", std::optional<std::string>("Art"));
  fake->hold("lookup_user");

  // A caller with a deadline gives up; the call was made all the same.
  auto with_deadline = [](std::shared_ptr<FakeConnector> f) -> boost::asio::awaitable<bool> {
    boost::asio::steady_timer deadline(co_await boost::asio::this_coro::executor, std::chrono::milliseconds(20));
    auto first = co_await (f->lookup_user("x") || deadline.async_wait(boost::asio::use_awaitable));
    co_return first.index() == 1;
  };
  EXPECT_TRUE(run_await(with_deadline(fake)));
  EXPECT_EQ(fake->texts(), (Texts{"lookup_user(x)"}));

  // A caller without one gets the answer once the operation is released.
  boost::asio::io_context io;
  auto answer = boost::asio::co_spawn(io, fake->lookup_user("y"), boost::asio::use_future);
  std::thread runner([&io] { io.run(); });
  const bool called = fake->wait_for_calls(2, std::chrono::seconds(10));
  fake->release("lookup_user");
  runner.join();
  ASSERT_TRUE(called);
  EXPECT_EQ(answer.get(), (Result<std::optional<std::string>, ConnectorError>(std::optional<std::string>("Art"))));

  // Other operations were never held.
  EXPECT_TRUE(run_await(fake->delete_message("m1")));
}

}  // namespace
}  // namespace qv::testkit
