#include "qv/rt/select_random.hpp"

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "qv/rt/broadcast.hpp"
#include "qv/rt/mpsc.hpp"
#include "qv/rt/notify.hpp"
#include "qv/rt/oneshot.hpp"
#include "rt_test_support.hpp"

namespace qv::rt {
namespace {

using testing::settle;
using testing::start;

boost::asio::awaitable<int> ready(int v) { co_return v; }

boost::asio::awaitable<int> fails() {
  throw std::runtime_error("branch failed");
  co_return 0;
}

// Waits on `n` and marks `ended` however it ends.
boost::asio::awaitable<void> watched_wait(Notify& n, bool& ended) {
  struct Mark {
    bool& flag;
    ~Mark() { flag = true; }
  } mark{ended};
  co_await n.notified();
}

TEST(SelectRandom, TheReadyBranchWinsAndTheOthersAreCancelledAndAwaited) {
  boost::asio::io_context io;
  Notify never;
  bool loser_ended = false;
  auto [tx, rx] = oneshot<std::string>();
  ASSERT_TRUE(tx.send("hello"));
  auto r = start(io, select_random(watched_wait(never, loser_ended), rx.recv()));
  settle(io);
  ASSERT_TRUE(r.done());
  ASSERT_EQ(r.value().index(), 1u);
  EXPECT_EQ(std::get<1>(r.value()).value(), "hello");
  EXPECT_TRUE(loser_ended) << "the loser ended before select_random returned";
  // The cancelled wait left the notifier's queue: a notification is stored, not lost.
  never.notify_one();
  auto next = start(io, never.notified());
  settle(io);
  EXPECT_TRUE(next.done());
}

TEST(SelectRandom, BranchesReadyTogetherWinEquallyOften) {
  boost::asio::io_context io;
  constexpr int rounds = 600;
  std::array<int, 3> wins{};
  for (int i = 0; i < rounds; ++i) {
    auto r = start(io, select_random(ready(0), ready(1), ready(2)));
    settle(io);
    ASSERT_TRUE(r.done());
    ++wins[r.value().index()];
  }
  for (int w : wins) EXPECT_GT(w, rounds / 6) << "a branch was starved";
}

TEST(SelectRandom, ALosingNotifyKeepsItsPermit) {
  boost::asio::io_context io;
  Notify a;
  Notify b;
  a.notify_one();
  b.notify_one();
  auto r = start(io, select_random(a.notified(), b.notified()));
  settle(io);
  ASSERT_TRUE(r.done());
  Notify& loser = r.value().index() == 0 ? b : a;
  auto again = start(io, loser.notified());
  settle(io);
  EXPECT_TRUE(again.done()) << "the loser's permit was handed back";
}

TEST(SelectRandom, AReceiveThatLosesConsumesNothing) {
  boost::asio::io_context io;
  auto [tx, rx] = broadcast<int>(128);
  for (int v = 0; v < 100; ++v) tx.send(v);
  std::vector<int> got;
  for (int round = 0; round < 1000 && got.size() < 100; ++round) {
    auto r = start(io, select_random(rx.recv(), ready(-1)));
    settle(io);
    ASSERT_TRUE(r.done());
    if (r.value().index() == 0) got.push_back(*std::get<0>(r.value()).value());
  }
  ASSERT_EQ(got.size(), 100u);
  for (int v = 0; v < 100; ++v) EXPECT_EQ(got[v], v);
}

TEST(SelectRandom, DisabledBranchesNeverRun) {
  boost::asio::io_context io;
  std::optional<boost::asio::awaitable<int>> off;
  for (int i = 0; i < 20; ++i) {
    auto r = start(io, select_random(std::move(off), ready(7)));
    settle(io);
    ASSERT_TRUE(r.done());
    EXPECT_EQ(r.value().index(), 1u);
  }
  auto none = start(io, select_random(std::optional<boost::asio::awaitable<int>>{}));
  settle(io);
  ASSERT_TRUE(none.threw());
}

TEST(SelectRandom, TheWinnersExceptionIsRethrown) {
  boost::asio::io_context io;
  Notify never;
  auto r = start(io, select_random(fails(), never.notified()));
  settle(io);
  ASSERT_TRUE(r.threw());
  EXPECT_FALSE(r.aborted());
}

boost::asio::awaitable<void> expire(std::chrono::milliseconds after) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, after);
  co_await timer.async_wait(boost::asio::use_awaitable);
}

TEST(SelectRandom, ADeadlineBeatsAReceiveThatNeverComes) {
  boost::asio::io_context io;
  auto [tx, rx] = mpsc<int>(1);
  auto r = start(io, select_random(rx.recv(), expire(std::chrono::milliseconds(5))));
  io.run_for(testing::kBound);
  ASSERT_TRUE(r.done());
  EXPECT_EQ(r.value().index(), 1u);
  // The cancelled receive took nothing.
  ASSERT_TRUE(tx.try_send(3));
  EXPECT_EQ(rx.try_recv().value(), 3);
}

TEST(SelectRandom, CancellingTheCallerCancelsAndAwaitsEveryBranch) {
  boost::asio::io_context io;
  Notify n1;
  Notify n2;
  bool ended1 = false;
  bool ended2 = false;
  auto r = start(io, select_random(watched_wait(n1, ended1), watched_wait(n2, ended2)));
  settle(io);
  ASSERT_FALSE(r.done());
  r.cancel();
  settle(io);
  ASSERT_TRUE(r.done());
  EXPECT_TRUE(r.aborted());
  EXPECT_TRUE(ended1 && ended2);
}

}  // namespace
}  // namespace qv::rt
