#include "qv/rt/broadcast.hpp"

#include <string>
#include <vector>

#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

using testing::settle;
using testing::start;
using Kind = BroadcastRecvError::Kind;

// What a receiver sees, as text: values as numbers, "lag:n", "closed", "empty".
std::vector<std::string> drain_now(BroadcastReceiver<int>& rx) {
  std::vector<std::string> seen;
  for (;;) {
    auto r = rx.try_recv();
    if (r) {
      seen.push_back(std::to_string(**r));
      continue;
    }
    if (r.error().kind == Kind::lagged) {
      seen.push_back("lag:" + std::to_string(r.error().missed));
      continue;
    }
    seen.push_back(r.error().kind == Kind::closed ? "closed" : "empty");
    return seen;
  }
}

TEST(Broadcast, EveryReceiverGetsEverySharedValueInOrder) {
  auto [tx, rx1] = broadcast<int>(8);
  auto rx2 = tx.subscribe();
  auto first = std::make_shared<const int>(1);
  EXPECT_EQ(tx.send(first), 2u);
  tx.send(2);
  auto a = rx1.try_recv();
  auto b = rx2.try_recv();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->get(), first.get()) << "receivers share the value, not copies";
  EXPECT_EQ(b->get(), first.get());
  EXPECT_EQ(drain_now(rx1), (std::vector<std::string>{"2", "empty"}));
  EXPECT_EQ(drain_now(rx2), (std::vector<std::string>{"2", "empty"}));
}

TEST(Broadcast, AReceiverThatFellBehindIsToldHowManyItMissedThenResumesAtTheOldest) {
  struct Case {
    std::size_t capacity;
    int sent;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {4, 4, {"0", "1", "2", "3", "empty"}},
      {4, 5, {"lag:1", "1", "2", "3", "4", "empty"}},
      {4, 10, {"lag:6", "6", "7", "8", "9", "empty"}},
      {1, 3, {"lag:2", "2", "empty"}},
      {0, 2, {"lag:1", "1", "empty"}},  // capacity 0 holds one
  };
  for (const auto& c : cases) {
    auto [tx, rx] = broadcast<int>(c.capacity);
    for (int i = 0; i < c.sent; ++i) tx.send(i);
    EXPECT_EQ(drain_now(rx), c.seen) << "capacity " << c.capacity << ", sent " << c.sent;
  }
}

TEST(Broadcast, LagIsCountedPerReceiver) {
  auto [tx, slow] = broadcast<int>(2);
  auto fast = tx.subscribe();
  for (int i = 0; i < 3; ++i) {
    tx.send(i);
    ASSERT_TRUE(fast.try_recv());
  }
  tx.send(3);
  EXPECT_EQ(drain_now(fast), (std::vector<std::string>{"3", "empty"}));
  EXPECT_EQ(drain_now(slow), (std::vector<std::string>{"lag:2", "2", "3", "empty"}));
}

TEST(Broadcast, ClosesWhenTheLastSenderGoesAfterTheRestIsDrained) {
  auto [tx, rx] = broadcast<int>(4);
  auto tx2 = tx;
  tx.send(1);
  { auto gone = std::move(tx); }
  EXPECT_EQ(drain_now(rx), (std::vector<std::string>{"1", "empty"}));
  tx2.send(2);
  { auto gone = std::move(tx2); }
  EXPECT_EQ(drain_now(rx), (std::vector<std::string>{"2", "closed"}));
}

TEST(Broadcast, SubscribersSeeOnlyLaterValuesAndAreCounted) {
  auto [tx, rx] = broadcast<int>(4);
  tx.send(1);
  auto late = tx.subscribe();
  EXPECT_EQ(tx.receiver_count(), 2u);
  tx.send(2);
  EXPECT_EQ(drain_now(late), (std::vector<std::string>{"2", "empty"}));
  auto again = late.resubscribe();
  EXPECT_EQ(drain_now(again), (std::vector<std::string>{"empty"}));
  { auto gone = std::move(rx); }
  EXPECT_EQ(tx.receiver_count(), 2u);
}

TEST(Broadcast, WaitingReceiversWakeOnSendAndOnClose) {
  boost::asio::io_context io;
  auto [tx_owner, rx1] = broadcast<int>(4);
  auto tx = std::make_unique<BroadcastSender<int>>(std::move(tx_owner));
  auto rx2 = tx->subscribe();
  auto a = start(io, rx1.recv());
  auto b = start(io, rx2.recv());
  settle(io);
  ASSERT_FALSE(a.done());
  tx->send(5);
  settle(io);
  ASSERT_TRUE(a.done() && b.done());
  EXPECT_EQ(**a.value(), 5);
  EXPECT_EQ(**b.value(), 5);
  auto c = start(io, rx1.recv());
  settle(io);
  ASSERT_FALSE(c.done());
  tx.reset();
  settle(io);
  ASSERT_TRUE(c.done());
  EXPECT_EQ(c.value().error().kind, Kind::closed);
}

TEST(Broadcast, CancelledRecvLosesNothing) {
  boost::asio::io_context io;
  auto [tx, rx] = broadcast<int>(4);
  auto waiting = start(io, rx.recv());
  settle(io);
  waiting.cancel();
  settle(io);
  ASSERT_TRUE(waiting.aborted());
  tx.send(9);
  EXPECT_EQ(drain_now(rx), (std::vector<std::string>{"9", "empty"}));
}

}  // namespace
}  // namespace qv::rt
