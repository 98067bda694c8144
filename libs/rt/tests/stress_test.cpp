// Many tasks on several worker threads at once, bounded in iterations. Meant to run
// under ThreadSanitizer as well as ASan/UBSan.
#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include "qv/rt/async_mutex.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/broadcast.hpp"
#include "qv/rt/mpsc.hpp"
#include "qv/rt/notify.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/rt/select_random.hpp"
#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

// Starts every task at once on the caller's executor and waits for all of them.
boost::asio::awaitable<void> run_all(std::vector<boost::asio::awaitable<void>> tasks) {
  auto ex = co_await boost::asio::this_coro::executor;
  auto left = std::make_shared<std::atomic<std::size_t>>(tasks.size());
  auto done = std::make_shared<Notify>();
  for (auto& t : tasks) {
    boost::asio::co_spawn(ex, std::move(t), [left, done](const std::exception_ptr&) {
      if (left->fetch_sub(1) == 1) done->notify_one();
    });
  }
  if (!tasks.empty()) co_await done->notified();
}

constexpr int kProducers = 8;
constexpr int kPerProducer = 2000;

boost::asio::awaitable<void> produce(MpscSender<std::pair<int, int>> tx, int id) {
  for (int i = 0; i < kPerProducer; ++i) {
    auto r = co_await tx.send({id, i});
    if (!r) co_return;
  }
}

boost::asio::awaitable<bool> consume(MpscReceiver<std::pair<int, int>> rx) {
  std::vector<int> next(kProducers, 0);
  int total = 0;
  while (auto v = co_await rx.recv()) {
    // Each producer's values arrive in its own order.
    if (v->second != next[v->first]++) co_return false;
    ++total;
  }
  co_return total == kProducers * kPerProducer;
}

TEST(Stress, MpscManyProducersOneConsumer) {
  Runtime rt({.workers = 4});
  rt.start();
  auto [tx, rx] = mpsc<std::pair<int, int>>(16);
  for (int p = 0; p < kProducers; ++p) {
    boost::asio::co_spawn(rt.executor(), produce(tx, p), boost::asio::detached);
  }
  { auto last = std::move(tx); }
  EXPECT_TRUE(block_on(rt.executor(), consume(std::move(rx))));
}

boost::asio::awaitable<bool> follow(BroadcastReceiver<int> rx, int total) {
  int expected = 0;
  for (;;) {
    auto r = co_await rx.recv();
    if (r) {
      if (**r < expected) co_return false;
      expected = **r + 1;
      continue;
    }
    if (r.error().kind == BroadcastRecvError::Kind::lagged) {
      expected += static_cast<int>(r.error().missed);
      continue;
    }
    // Closed: every value was either seen or counted as missed.
    co_return expected == total;
  }
}

TEST(Stress, BroadcastReceiversAccountForEveryValue) {
  constexpr int kReceivers = 16;
  constexpr int kValues = 5000;
  Runtime rt({.workers = 4});
  rt.start();
  auto [tx_owner, first] = broadcast<int>(64);
  auto tx = std::make_unique<BroadcastSender<int>>(std::move(tx_owner));
  std::vector<BroadcastReceiver<int>> receivers;
  receivers.push_back(std::move(first));
  for (int i = 1; i < kReceivers; ++i) receivers.push_back(tx->subscribe());
  std::vector<std::future<bool>> results;
  for (auto& rx : receivers) {
    results.push_back(std::async(std::launch::async, [&rt, rx = std::move(rx)]() mutable {
      return block_on(rt.executor(), follow(std::move(rx), kValues));
    }));
  }
  std::thread sender([&] {
    for (int v = 0; v < kValues; ++v) tx->send(v);
    tx.reset();
  });
  sender.join();
  for (auto& r : results) EXPECT_TRUE(r.get());
}

boost::asio::awaitable<void> bump(AsyncMutex& m, long& counter, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    auto guard = co_await m.lock();
    const long seen = counter;
    // Give the thread away while holding the lock: nobody else may get in meanwhile.
    co_await run_blocking([] {});
    counter = seen + 1;
  }
}

TEST(Stress, AsyncMutexExcludesAcrossThreads) {
  Runtime rt({.workers = 4});
  rt.start();
  AsyncMutex m;
  long counter = 0;
  std::vector<boost::asio::awaitable<void>> tasks;
  for (int t = 0; t < 16; ++t) tasks.push_back(bump(m, counter, 50));
  block_on(rt.executor(), run_all(std::move(tasks)));
  EXPECT_EQ(counter, 16 * 50);
}

boost::asio::awaitable<void> hold_permit(AsyncSemaphore& sem, std::atomic<int>& inside,
                                         std::atomic<int>& most, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    auto permit = co_await sem.acquire();
    const int now = ++inside;
    int seen = most.load();
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    co_await run_blocking([] {});
    --inside;
  }
}

TEST(Stress, SemaphoreNeverLetsMoreInThanItsPermits) {
  Runtime rt({.workers = 4});
  rt.start();
  AsyncSemaphore sem(3);
  std::atomic<int> inside{0};
  std::atomic<int> most{0};
  std::vector<boost::asio::awaitable<void>> tasks;
  for (int t = 0; t < 24; ++t) tasks.push_back(hold_permit(sem, inside, most, 30));
  block_on(rt.executor(), run_all(std::move(tasks)));
  EXPECT_LE(most.load(), 3);
  EXPECT_GE(most.load(), 1);
  EXPECT_EQ(sem.available(), 3u);
}

// Selects between a queue and a notifier until the queue ends; nothing may be lost to
// the cancelled branch.
boost::asio::awaitable<int> select_until_closed(MpscReceiver<int>& rx, Notify& poke, int& pokes) {
  int got = 0;
  for (;;) {
    auto r = co_await select_random(rx.recv(), poke.notified());
    if (r.index() == 1) {
      ++pokes;
      continue;
    }
    if (!std::get<0>(r)) co_return got;
    ++got;
  }
}

TEST(Stress, SelectLosesNothingToCancelledBranches) {
  constexpr int kValues = 3000;
  Runtime rt({.workers = 4});
  rt.start();
  auto [tx_owner, rx] = mpsc<int>(8);
  Notify poke;
  int pokes = 0;
  auto tx = std::make_unique<MpscSender<int>>(std::move(tx_owner));
  std::thread poker([&] {
    for (int i = 0; i < kValues; ++i) poke.notify_one();
  });
  std::thread sender([&] {
    for (int v = 0; v < kValues; ++v) {
      block_on(rt.executor(), tx->send(v));
    }
    tx.reset();
  });
  EXPECT_EQ(block_on(rt.executor(), select_until_closed(rx, poke, pokes)), kValues);
  sender.join();
  poker.join();
  EXPECT_GE(pokes, 1);
}

TEST(Stress, ManyBlockingJobsAtOnce) {
  Runtime rt({.workers = 4, .max_blocking_threads = 32});
  rt.start();
  std::atomic<int> ran{0};
  std::vector<boost::asio::awaitable<void>> tasks;
  auto one = [](std::atomic<int>& count) -> boost::asio::awaitable<void> {
    auto r = co_await run_blocking([&count] { return ++count; });
    if (!r) throw std::runtime_error("job failed");
  };
  for (int i = 0; i < 500; ++i) tasks.push_back(one(ran));
  block_on(rt.executor(), run_all(std::move(tasks)));
  EXPECT_EQ(ran.load(), 500);
  EXPECT_LE(rt.blocking_thread_count(), 32u);
}

}  // namespace
}  // namespace qv::rt
