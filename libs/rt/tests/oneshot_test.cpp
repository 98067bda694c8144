#include "qv/rt/oneshot.hpp"

#include <string>

#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

using testing::settle;
using testing::start;

TEST(Oneshot, DeliversTheValueToAWaitingReceiver) {
  boost::asio::io_context io;
  auto [tx, rx] = oneshot<std::string>();
  auto got = start(io, rx.recv());
  settle(io);
  ASSERT_FALSE(got.done());
  EXPECT_FALSE(tx.is_closed());
  ASSERT_TRUE(tx.send("reply"));
  settle(io);
  ASSERT_TRUE(got.done());
  EXPECT_EQ(got.value().value(), "reply");
}

TEST(Oneshot, TheReceiverNoticesASenderDroppedWithoutSending) {
  boost::asio::io_context io;
  auto [tx_owner, rx] = oneshot<int>();
  auto tx = std::make_unique<OneshotSender<int>>(std::move(tx_owner));
  auto got = start(io, rx.recv());
  settle(io);
  tx.reset();
  settle(io);
  ASSERT_TRUE(got.done());
  EXPECT_EQ(got.value().error(), OneshotClosed{});
}

TEST(Oneshot, SendHandsTheValueBackWhenTheReceiverIsGone) {
  auto [tx, rx_owner] = oneshot<int>();
  { auto gone = std::move(rx_owner); }
  EXPECT_TRUE(tx.is_closed());
  auto r = tx.send(7);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), 7);
}

TEST(Oneshot, TryRecvTellsEmptyFromClosed) {
  auto [tx, rx] = oneshot<int>();
  using E = std::variant<OneshotEmpty, OneshotClosed>;
  EXPECT_EQ(rx.try_recv().error(), E{OneshotEmpty{}});
  ASSERT_TRUE(tx.send(3));
  EXPECT_EQ(rx.try_recv().value(), 3);
  EXPECT_EQ(rx.try_recv().error(), E{OneshotClosed{}}) << "the value was taken";
}

TEST(Oneshot, ACancelledRecvKeepsTheValueForTheNext) {
  boost::asio::io_context io;
  auto [tx, rx] = oneshot<int>();
  auto first = start(io, rx.recv());
  settle(io);
  first.cancel();
  settle(io);
  ASSERT_TRUE(first.aborted());
  ASSERT_TRUE(tx.send(4));
  auto second = start(io, rx.recv());
  settle(io);
  ASSERT_TRUE(second.done());
  EXPECT_EQ(second.value().value(), 4);
}

}  // namespace
}  // namespace qv::rt
