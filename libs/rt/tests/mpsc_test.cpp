#include "qv/rt/mpsc.hpp"

#include <string>
#include <vector>

#include <boost/asio/post.hpp>

#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

using testing::settle;
using testing::start;

boost::asio::awaitable<std::vector<int>> drain(MpscReceiver<int>& rx) {
  std::vector<int> got;
  while (auto v = co_await rx.recv()) got.push_back(*v);
  co_return got;
}

TEST(Mpsc, TrySendFillsToCapacityThenRefusesUntilRoomIsMade) {
  auto [tx, rx] = mpsc<int>(3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tx.try_send(i));
  auto full = tx.try_send(99);
  ASSERT_FALSE(full);
  EXPECT_EQ(full.error().kind, MpscTrySendError<int>::Kind::full);
  EXPECT_EQ(full.error().value, 99);
  ASSERT_EQ(rx.try_recv().value(), 0);
  EXPECT_TRUE(tx.try_send(3));
  std::vector<int> got;
  while (auto v = rx.try_recv()) got.push_back(*v);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rx.try_recv().error(), MpscTryRecvError::empty);
}

TEST(Mpsc, WaitingSendersAreServedInArrivalOrderWithoutBarging) {
  boost::asio::io_context io;
  auto [tx, rx] = mpsc<int>(1);
  ASSERT_TRUE(tx.try_send(0));
  std::vector<testing::Task<Result<void, MpscSendError<int>>>> senders;
  for (int i = 1; i <= 3; ++i) {
    senders.push_back(start(io, tx.send(i)));
    settle(io);
  }
  for (auto& s : senders) EXPECT_FALSE(s.done());
  // A slot freed while others wait goes to the first waiter, not to a try_send.
  ASSERT_EQ(rx.try_recv().value(), 0);
  EXPECT_FALSE(tx.try_send(42));
  settle(io);
  EXPECT_TRUE(senders[0].done());
  EXPECT_FALSE(senders[1].done());
  {
    auto drop = std::move(tx);
  }
  auto all = start(io, drain(rx));
  settle(io);
  ASSERT_TRUE(all.done());
  EXPECT_EQ(all.value(), (std::vector<int>{1, 2, 3}));
}

TEST(Mpsc, ReceiverDrainsWhatIsLeftAfterTheLastSenderGoes) {
  boost::asio::io_context io;
  auto [tx, rx] = mpsc<int>(8);
  auto tx2 = tx;
  ASSERT_TRUE(tx.try_send(1));
  ASSERT_TRUE(tx2.try_send(2));
  auto all = start(io, drain(rx));
  settle(io);
  EXPECT_FALSE(all.done()) << "a sender is still there";
  { auto gone = std::move(tx); }
  settle(io);
  EXPECT_FALSE(all.done());
  { auto gone = std::move(tx2); }
  settle(io);
  ASSERT_TRUE(all.done());
  EXPECT_EQ(all.value(), (std::vector<int>{1, 2}));
}

TEST(Mpsc, SendsFailWithTheValueBackOnceTheReceiverIsGone) {
  boost::asio::io_context io;
  auto [tx, rx_owner] = mpsc<std::string>(1);
  auto rx = std::make_unique<MpscReceiver<std::string>>(std::move(rx_owner));
  ASSERT_TRUE(tx.try_send("queued"));
  auto waiting = start(io, tx.send("waiting"));
  settle(io);
  ASSERT_FALSE(waiting.done());
  rx.reset();
  settle(io);
  ASSERT_TRUE(waiting.done());
  ASSERT_FALSE(waiting.value());
  EXPECT_EQ(waiting.value().error().value, "waiting");
  EXPECT_TRUE(tx.is_closed());
  auto later = tx.try_send("later");
  ASSERT_FALSE(later);
  EXPECT_EQ(later.error().kind, MpscTrySendError<std::string>::Kind::closed);
}

TEST(Mpsc, CloseRefusesSendsButKeepsTheQueuedValues) {
  boost::asio::io_context io;
  auto [tx, rx] = mpsc<int>(4);
  ASSERT_TRUE(tx.try_send(7));
  rx.close();
  EXPECT_FALSE(tx.try_send(8));
  auto all = start(io, drain(rx));
  settle(io);
  ASSERT_TRUE(all.done());
  EXPECT_EQ(all.value(), (std::vector<int>{7}));
}

TEST(Mpsc, CancelledSendLeavesTheQueueAndItsTurnGoesToTheNext) {
  boost::asio::io_context io;
  auto [tx, rx] = mpsc<int>(1);
  ASSERT_TRUE(tx.try_send(0));
  auto first = start(io, tx.send(1));
  auto second = start(io, tx.send(2));
  settle(io);
  first.cancel();
  settle(io);
  ASSERT_TRUE(first.aborted());
  ASSERT_EQ(rx.try_recv().value(), 0);
  settle(io);
  ASSERT_TRUE(second.done());
  EXPECT_EQ(rx.try_recv().value(), 2);
  EXPECT_EQ(rx.try_recv().error(), MpscTryRecvError::empty);
}

TEST(Mpsc, SlotHandedToASenderCancelledBeforeItRanPassesOn) {
  boost::asio::io_context io;
  auto [tx, rx] = mpsc<int>(1);
  ASSERT_TRUE(tx.try_send(0));
  auto first = start(io, tx.send(1));
  auto second = start(io, tx.send(2));
  settle(io);
  // The slot goes to `first`, which is cancelled before it can use it. Both happen in
  // one handler, so the cancellation lands before `first` resumes.
  boost::asio::post(io, [&] {
    ASSERT_EQ(rx.try_recv().value(), 0);
    first.cancel();
  });
  settle(io);
  EXPECT_TRUE(first.aborted());
  ASSERT_TRUE(second.done());
  EXPECT_EQ(rx.try_recv().value(), 2);
}

}  // namespace
}  // namespace qv::rt
