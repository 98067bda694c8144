#include "qv/rt/watch.hpp"

#include <string>

#include "qv/rt/change_signal.hpp"
#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

using testing::settle;
using testing::start;

TEST(Watch, EverySendIsAChangeAndOnlyTheLatestValueIsKept) {
  boost::asio::io_context io;
  auto [tx, rx] = watch<int>(0);
  EXPECT_FALSE(rx.has_changed());
  auto waiting = start(io, rx.changed());
  settle(io);
  ASSERT_FALSE(waiting.done());
  tx.send(0);  // equal value, still a change
  settle(io);
  ASSERT_TRUE(waiting.done());
  EXPECT_TRUE(waiting.value());
  tx.send(1);
  tx.send(2);
  EXPECT_TRUE(rx.has_changed());
  EXPECT_EQ(rx.borrow_and_update(), 2);
  EXPECT_FALSE(rx.has_changed());
  EXPECT_EQ(tx.replace(3), 2);
  auto next = start(io, rx.changed());
  settle(io);
  ASSERT_TRUE(next.done()) << "an unseen version is there already";
  EXPECT_EQ(rx.borrow(), 3);
}

TEST(Watch, WaitForTakesTheCurrentValueOrWaitsForAMatchingOne) {
  boost::asio::io_context io;
  auto [tx, rx] = watch<std::string>("idle");
  auto now = start(io, rx.wait_for([](const std::string& s) { return s == "idle"; }));
  settle(io);
  ASSERT_TRUE(now.done());
  EXPECT_EQ(now.value().value(), "idle");

  auto later = start(io, rx.wait_for([](const std::string& s) { return s == "live"; }));
  settle(io);
  tx.send("starting");
  settle(io);
  EXPECT_FALSE(later.done());
  tx.send("live");
  settle(io);
  ASSERT_TRUE(later.done());
  EXPECT_EQ(later.value().value(), "live");
}

TEST(Watch, ReceiversSeeTheLastChangeThenClosedWhenTheSendersGo) {
  boost::asio::io_context io;
  auto [tx_owner, rx] = watch<int>(0);
  auto tx = std::make_unique<WatchSender<int>>(std::move(tx_owner));
  auto never = start(io, rx.wait_for([](int v) { return v > 100; }));
  settle(io);
  tx->send(1);
  tx.reset();
  settle(io);
  ASSERT_TRUE(never.done());
  EXPECT_FALSE(never.value());
  EXPECT_EQ(rx.borrow(), 1);
  auto closed = start(io, rx.changed());
  settle(io);
  ASSERT_TRUE(closed.done());
  EXPECT_FALSE(closed.value());
}

TEST(Watch, ACancelledWaitLeavesTheChangeForTheNext) {
  boost::asio::io_context io;
  auto [tx, rx] = watch<int>(0);
  auto first = start(io, rx.changed());
  settle(io);
  first.cancel();
  settle(io);
  ASSERT_TRUE(first.aborted());
  tx.send(1);
  EXPECT_TRUE(rx.has_changed());
  auto second = start(io, rx.changed());
  settle(io);
  EXPECT_TRUE(second.done());
  EXPECT_FALSE(rx.has_changed());
}

TEST(Watch, SenderClosedCompletesWhenTheLastReceiverGoes) {
  boost::asio::io_context io;
  auto [tx, rx_owner] = watch<int>(0);
  auto rx = std::make_unique<WatchReceiver<int>>(std::move(rx_owner));
  auto copy = std::make_unique<WatchReceiver<int>>(*rx);
  EXPECT_EQ(tx.receiver_count(), 2u);
  auto closed = start(io, tx.closed());
  settle(io);
  rx.reset();
  settle(io);
  EXPECT_FALSE(closed.done());
  copy.reset();
  settle(io);
  EXPECT_TRUE(closed.done());
}

TEST(ChangeSignal, NotifyAllSetsTheFlagAndWakesEveryWaiter) {
  boost::asio::io_context io;
  ChangeSignal signal;
  EXPECT_FALSE(signal.is_set());
  auto rx1 = signal.subscribe();
  auto rx2 = signal.subscribe();
  auto a = start(io, rx1.changed());
  auto b = start(io, rx2.changed());
  settle(io);
  ASSERT_FALSE(a.done() || b.done());
  signal.notify_all();
  settle(io);
  EXPECT_TRUE(a.done() && b.done());
  EXPECT_TRUE(signal.is_set());
  // Already set: notifying again is still a change.
  auto c = start(io, rx1.changed());
  settle(io);
  ASSERT_FALSE(c.done());
  signal.notify_all();
  settle(io);
  EXPECT_TRUE(c.done());
}

}  // namespace
}  // namespace qv::rt
