#include "qv/rt/runtime.hpp"

#include <csignal>
#include <string>
#include <string_view>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>

#include "qv/log/capture.hpp"
#include "qv/result.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/notify.hpp"
#include "qv/rt/signals.hpp"
#include "qv/rt/spawn.hpp"
#include "qv/thread.hpp"
#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

boost::asio::awaitable<std::string> thread_name() { co_return qv::current_thread_name(); }

TEST(Runtime, RunsTasksOnItsNamedWorkers) {
  Runtime rt({.workers = 3, .thread_name = "quorvel-engine-rt"});
  EXPECT_EQ(rt.worker_count(), 3u);
  rt.start();
  rt.start();  // a second start changes nothing
  EXPECT_EQ(block_on(rt.executor(), thread_name()), "quorvel-engine-rt");
  rt.stop();
  rt.join();
  rt.join();
}

boost::asio::awaitable<void> throw_in_background() {
  throw std::runtime_error("task went wrong");
  co_return;
}

boost::asio::awaitable<void> wait_then_count(Notify& n, std::atomic<int>& count) {
  co_await n.notified();
  ++count;
}

Result<int, std::string> half(int x) {
  if (x % 2 != 0) return fail(std::string("odd"));
  return x / 2;
}

boost::asio::awaitable<Result<int, std::string>> quarter(int x) {
  const int h = QV_CO_TRY(half(x));
  const int q = QV_CO_TRY(half(h));
  co_return q;
}

TEST(Runtime, CoroutinesPassErrorsOnWithCoTry) {
  Runtime rt({.workers = 1});
  rt.start();
  EXPECT_EQ(block_on(rt.executor(), quarter(8)).value(), 2);
  EXPECT_EQ(block_on(rt.executor(), quarter(6)).error(), "odd");
  EXPECT_EQ(block_on(rt.executor(), quarter(5)).error(), "odd");
  rt.stop();
  rt.join();
}

TEST(Spawn, ADetachedTaskThatThrowsEndsAloneAndIsLogged) {
  log::LogCapture capture;
  boost::asio::io_context io;
  Notify n;
  std::atomic<int> count{0};
  spawn(io.get_executor(), throw_in_background());
  spawn(io.get_executor(), wait_then_count(n, count));
  testing::settle(io);
  // The other task and the context carry on.
  n.notify_one();
  testing::settle(io);
  EXPECT_EQ(count.load(), 1);
  auto records = capture.with_message("task panicked");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, log::Level::error);
  EXPECT_EQ(records[0].field("message"), "task went wrong");
}

TEST(Spawn, AbortStopsOnlyThatTask) {
  log::LogCapture capture;
  boost::asio::io_context io;
  Notify n;
  std::atomic<int> count{0};
  auto aborted = spawn_abortable(io.get_executor(), wait_then_count(n, count));
  auto kept = spawn_abortable(io.get_executor(), wait_then_count(n, count));
  testing::settle(io);
  aborted.abort();
  testing::settle(io);
  EXPECT_TRUE(aborted.is_finished());
  EXPECT_FALSE(kept.is_finished());
  n.notify_one();
  testing::settle(io);
  EXPECT_TRUE(kept.is_finished());
  EXPECT_EQ(count.load(), 1);
  EXPECT_TRUE(capture.with_message("task panicked").empty()) << "an abort is no failure";
}

TEST(SignalListener, DeliversSignalsThatArriveBetweenWaits) {
  boost::asio::io_context io;
  auto listener = SignalListener::create(io.get_executor(), {SIGUSR1, SIGUSR2});
  ASSERT_TRUE(listener);
  // Raised before anyone waits: kept for the next wait.
  ASSERT_EQ(std::raise(SIGUSR2), 0);
  auto got = testing::start(io, listener->next());
  io.run_for(testing::kBound);
  ASSERT_TRUE(got.done());
  ASSERT_TRUE(got.value());
  EXPECT_EQ(*got.value(), SIGUSR2);
  EXPECT_EQ(signal_name(SIGUSR2), "SIGUSR2");
}

TEST(SignalListener, NamesTheQuitSignals) {
  struct Case {
    int signal;
    std::string_view name;
  };
  for (const Case c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}, Case{SIGHUP, "SIGHUP"}}) {
    EXPECT_EQ(signal_name(c.signal), c.name);
  }
}

}  // namespace
}  // namespace qv::rt
