#include "qv/rt/run_blocking.hpp"

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>

#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/rt/notify.hpp"
#include "qv/rt/select_random.hpp"
#include "qv/rt/spawn.hpp"
#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

// Lets a test hold jobs until it opens the gate; waits are bounded.
class Gate {
 public:
  void open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }
  bool wait() {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, testing::kBound, [this] { return open_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

TEST(JoinError, TextsNameTheTask) {
  struct Case {
    JoinError error;
    std::string text;
  };
  const Case cases[] = {
      {JoinError::panicked(7, "boom"), "task 7 panicked with message boom"},
      {JoinError::cancelled(12), "task 12 was cancelled"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.text(), c.text);
}

TEST(RunBlocking, RunsTheJobOnAPoolThreadAndReturnsItsValue) {
  Runtime rt({.workers = 2});
  rt.start();
  const auto caller = std::this_thread::get_id();
  auto r = block_on(rt.executor(), run_blocking([] { return std::this_thread::get_id(); }));
  ASSERT_TRUE(r);
  EXPECT_NE(*r, caller);
  auto v = block_on(rt.executor(), run_blocking([] {}));
  EXPECT_TRUE(v);
}

TEST(RunBlocking, AJobThatThrowsGivesAPanicError) {
  Runtime rt({.workers = 1});
  rt.start();
  auto r = block_on(rt.executor(), run_blocking([]() -> int { throw std::runtime_error("disk on fire"); }));
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().is_panic());
  EXPECT_EQ(r.error().text(),
            "task " + std::to_string(r.error().task_id) + " panicked with message disk on fire");
}

boost::asio::awaitable<int> immediately() { co_return 1; }

boost::asio::awaitable<bool> abandon_blocking_job(Gate& gate, std::promise<void>& finished) {
  Notify started;
  auto job = [&gate, &finished, &started] {
    started.notify_one();
    gate.wait();
    finished.set_value();
  };
  // The caller leaves as soon as the job has started.
  auto r = co_await select_random(run_blocking(job), started.notified());
  co_return r.index() == 1;
}

TEST(RunBlocking, AStartedJobRunsToItsEndAfterItsCallerLeft) {
  Runtime rt({.workers = 2});
  rt.start();
  Gate gate;
  std::promise<void> finished;
  auto done = finished.get_future();
  // The select returns at once; the job is still held at the gate.
  EXPECT_TRUE(block_on(rt.executor(), abandon_blocking_job(gate, finished)));
  gate.open();
  EXPECT_EQ(done.wait_for(testing::kBound), std::future_status::ready);
}

TEST(RunBlocking, JobsNeverWaitForOtherJobs) {
  constexpr int jobs = 16;
  Runtime rt({.workers = 2});
  rt.start();
  std::mutex m;
  std::condition_variable cv;
  int arrived = 0;
  // Every job waits until all have started: only possible with a thread each.
  auto job = [&] {
    std::unique_lock lock(m);
    ++arrived;
    cv.notify_all();
    return cv.wait_for(lock, testing::kBound, [&] { return arrived == jobs; });
  };
  std::vector<std::future<Result<bool, JoinError>>> results;
  for (int i = 0; i < jobs; ++i) {
    results.push_back(std::async(std::launch::async, [&] { return block_on(rt.executor(), run_blocking(job)); }));
  }
  for (auto& f : results) {
    auto r = f.get();
    ASSERT_TRUE(r);
    EXPECT_TRUE(*r);
  }
  EXPECT_GE(rt.blocking_thread_count(), 1u);
}

TEST(RunBlocking, AtTheThreadCapJobsQueueAndStillAllRun) {
  Runtime rt({.workers = 2, .max_blocking_threads = 2});
  rt.start();
  std::atomic<int> ran{0};
  std::vector<std::future<Result<void, JoinError>>> results;
  for (int i = 0; i < 20; ++i) {
    results.push_back(std::async(std::launch::async, [&] {
      return block_on(rt.executor(), run_blocking([&] { ++ran; }));
    }));
  }
  for (auto& f : results) EXPECT_TRUE(f.get());
  EXPECT_EQ(ran.load(), 20);
  EXPECT_LE(rt.blocking_thread_count(), 2u);
}

// Records what the pool did with a job.
class ProbeJob final : public detail::BlockingJob {
 public:
  ProbeJob(std::function<void()> body, std::atomic<int>& outcome,
           std::function<void()> on_drop = {})
      : body_(std::move(body)), on_drop_(std::move(on_drop)), outcome_(outcome) {}
  void run() override {
    body_();
    outcome_ = 1;
  }
  void drop() override {
    outcome_ = 2;
    if (on_drop_) on_drop_();
  }

 private:
  std::function<void()> body_;
  std::function<void()> on_drop_;
  std::atomic<int>& outcome_;
};

TEST(RunBlocking, ShutdownDropsQueuedJobsAndFinishesStartedOnes) {
  Runtime rt({.workers = 1, .max_blocking_threads = 1});
  rt.start();
  Gate gate;
  std::promise<void> started;
  std::atomic<int> first{0};
  std::atomic<int> second{0};
  detail::submit_blocking(rt.context(), std::make_unique<ProbeJob>(
                                            [&] {
                                              started.set_value();
                                              gate.wait();
                                            },
                                            first));
  started.get_future().wait();
  // The running job is let go only once the queued one has been dropped.
  detail::submit_blocking(rt.context(),
                          std::make_unique<ProbeJob>([] {}, second, [&] { gate.open(); }));
  rt.stop();
  rt.join();
  EXPECT_EQ(first.load(), 1) << "the started job ran to its end";
  EXPECT_EQ(second.load(), 2) << "the queued job was dropped";
  std::atomic<int> late{0};
  detail::submit_blocking(rt.context(), std::make_unique<ProbeJob>([] {}, late));
  EXPECT_EQ(late.load(), 2);
}

boost::asio::awaitable<void> change_after(Gate& gate, Notify& started,
                                          std::promise<std::string>& out) {
  started.notify_one();
  co_await run_blocking([&gate] { gate.wait(); });
  out.set_value("changed");
}

boost::asio::awaitable<bool> leave_joined_task(Gate& gate, std::promise<std::string>& out) {
  Notify started;
  // The caller leaves as soon as the task has started.
  auto r = co_await select_random(spawn_and_join(change_after(gate, started, out)),
                                  started.notified());
  co_return r.index() == 1;
}

TEST(SpawnAndJoin, ReturnsTheTasksResultOrItsFailure) {
  Runtime rt({.workers = 2});
  rt.start();
  auto ok = block_on(rt.executor(), spawn_and_join(immediately()));
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, 1);
  auto thrower = []() -> boost::asio::awaitable<int> {
    throw std::logic_error("shelf broke");
    co_return 0;
  };
  auto bad = block_on(rt.executor(), spawn_and_join(thrower()));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text(),
            "task " + std::to_string(bad.error().task_id) + " panicked with message shelf broke");
}

TEST(SpawnAndJoin, TheTaskRunsToItsEndWhenTheCallerGoesAway) {
  Runtime rt({.workers = 2});
  rt.start();
  Gate gate;
  std::promise<std::string> out;
  auto result = out.get_future();
  EXPECT_TRUE(block_on(rt.executor(), leave_joined_task(gate, out)));
  gate.open();
  ASSERT_EQ(result.wait_for(testing::kBound), std::future_status::ready);
  EXPECT_EQ(result.get(), "changed");
}

}  // namespace
}  // namespace qv::rt
