#include <string>
#include <vector>

#include <boost/asio/post.hpp>

#include "qv/rt/async_mutex.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/rt/notify.hpp"
#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

using testing::settle;
using testing::start;

boost::asio::awaitable<void> hold_in_turn(AsyncMutex& m, std::vector<int>& order, int id,
                                          Notify* release) {
  auto guard = co_await m.lock();
  order.push_back(id);
  if (release) co_await release->notified();
}

TEST(AsyncMutex, WaitersGetTheLockInArrivalOrderAndTryLockNeverJumpsTheQueue) {
  boost::asio::io_context io;
  AsyncMutex m;
  std::vector<int> order;
  Notify release;
  auto holder = start(io, hold_in_turn(m, order, 0, &release));
  settle(io);
  ASSERT_TRUE(m.is_locked());
  std::vector<testing::Task<void>> waiters;
  for (int id = 1; id <= 4; ++id) {
    waiters.push_back(start(io, hold_in_turn(m, order, id, nullptr)));
    settle(io);
  }
  EXPECT_FALSE(m.try_lock());
  release.notify_one();
  settle(io);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(m.is_locked());
  auto guard = m.try_lock();
  ASSERT_TRUE(guard);
  EXPECT_TRUE(m.is_locked());
  guard->unlock();
  EXPECT_FALSE(m.is_locked());
}

boost::asio::awaitable<SemaphorePermit> take(AsyncSemaphore& s) { co_return co_await s.acquire(); }

TEST(AsyncSemaphore, HandsOutItsPermitsThenQueues) {
  boost::asio::io_context io;
  AsyncSemaphore sem(2);
  auto a = sem.try_acquire();
  auto b = start(io, take(sem));
  settle(io);
  ASSERT_TRUE(a && b.done());
  EXPECT_EQ(sem.available(), 0u);
  EXPECT_FALSE(sem.try_acquire());
  auto c = start(io, take(sem));
  settle(io);
  EXPECT_FALSE(c.done());
  EXPECT_EQ(sem.waiting(), 1u);
  a->release();
  settle(io);
  EXPECT_TRUE(c.done());
  EXPECT_EQ(sem.available(), 0u) << "the permit went to the waiter, not back to the pool";
  b.value().release();
  c.value().release();
  EXPECT_EQ(sem.available(), 2u);
}

TEST(AsyncSemaphore, CancelledWaitersLeaveTheQueueAndHandedPermitsPassOn) {
  struct Case {
    const char* name;
    bool cancel_after_handoff;
  };
  for (const Case c : {Case{"cancelled while queued", false}, Case{"cancelled after the hand-off", true}}) {
    SCOPED_TRACE(c.name);
    boost::asio::io_context io;
    AsyncSemaphore sem(1);
    auto held = sem.try_acquire();
    auto first = start(io, take(sem));
    auto second = start(io, take(sem));
    settle(io);
    ASSERT_EQ(sem.waiting(), 2u);
    if (c.cancel_after_handoff) {
      boost::asio::post(io, [&] {
        held->release();
        first.cancel();
      });
    } else {
      first.cancel();
      settle(io);
      EXPECT_EQ(sem.waiting(), 1u);
      held->release();
    }
    settle(io);
    EXPECT_TRUE(first.aborted());
    ASSERT_TRUE(second.done());
    EXPECT_FALSE(second.threw());
    EXPECT_EQ(sem.available(), 0u);
    second.value().release();
    EXPECT_EQ(sem.available(), 1u);
  }
}

}  // namespace
}  // namespace qv::rt
