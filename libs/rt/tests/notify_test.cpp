#include "qv/rt/notify.hpp"

#include <boost/asio/post.hpp>

#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

using testing::settle;
using testing::start;

TEST(Notify, StoresOnePermitThatDoesNotAddUp) {
  boost::asio::io_context io;
  Notify n;
  n.notify_one();
  n.notify_one();
  n.notify_one();
  auto first = start(io, n.notified());
  settle(io);
  EXPECT_TRUE(first.done());
  auto second = start(io, n.notified());
  settle(io);
  EXPECT_FALSE(second.done()) << "three notifications with nobody waiting leave one permit";
  n.notify_one();
  settle(io);
  EXPECT_TRUE(second.done());
}

TEST(Notify, WakesOneWaiterInArrivalOrder) {
  boost::asio::io_context io;
  Notify n;
  auto a = start(io, n.notified());
  auto b = start(io, n.notified());
  settle(io);
  n.notify_one();
  settle(io);
  EXPECT_TRUE(a.done());
  EXPECT_FALSE(b.done());
  n.notify_one();
  settle(io);
  EXPECT_TRUE(b.done());
}

TEST(Notify, ANotificationReachingAWaitThatIsThenCancelledPassesOn) {
  struct Case {
    const char* name;
    bool second_waiter;
  };
  for (const Case c : {Case{"to the next waiter", true}, Case{"as a stored permit", false}}) {
    SCOPED_TRACE(c.name);
    boost::asio::io_context io;
    Notify n;
    auto first = start(io, n.notified());
    settle(io);
    std::optional<testing::Task<void>> second;
    if (c.second_waiter) {
      second = start(io, n.notified());
      settle(io);
    }
    // Notified, then cancelled before it resumed (one handler: nothing runs between).
    boost::asio::post(io, [&] {
      n.notify_one();
      first.cancel();
    });
    settle(io);
    EXPECT_TRUE(first.aborted());
    if (second) {
      EXPECT_TRUE(second->done());
      EXPECT_FALSE(second->threw());
    } else {
      auto next = start(io, n.notified());
      settle(io);
      EXPECT_TRUE(next.done());
    }
  }
}

TEST(Notify, ACancelledWaitLeavesTheQueue) {
  boost::asio::io_context io;
  Notify n;
  auto gone = start(io, n.notified());
  settle(io);
  gone.cancel();
  settle(io);
  ASSERT_TRUE(gone.aborted());
  n.notify_one();  // nobody waits: stored, not spent on the cancelled wait
  auto next = start(io, n.notified());
  settle(io);
  EXPECT_TRUE(next.done());
}

}  // namespace
}  // namespace qv::rt
