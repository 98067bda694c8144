// Fan-out of one frame to many waiting receivers, and queue throughput.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

#include "qv/rt/block_on.hpp"
#include "qv/rt/broadcast.hpp"
#include "qv/rt/mpsc.hpp"
#include "qv/rt/runtime.hpp"

namespace {

using Frame = std::string;

boost::asio::awaitable<void> listen(qv::rt::BroadcastReceiver<Frame> rx, std::atomic<long>* got) {
  for (;;) {
    auto r = co_await rx.recv();
    if (!r && r.error().kind == qv::rt::BroadcastRecvError::Kind::closed) co_return;
    got->fetch_add(1, std::memory_order_acq_rel);
  }
}

// One frame sent to `receivers` tasks parked in recv(), timed until every one of them
// has it.
void BM_BroadcastFrameToWaitingReceivers(benchmark::State& state) {
  const auto receivers = static_cast<int>(state.range(0));
  const auto workers = static_cast<std::size_t>(state.range(1));
  qv::rt::Runtime rt({.workers = workers});
  rt.start();
  auto [tx, first] = qv::rt::broadcast<Frame>(1024);
  std::atomic<long> got{0};
  boost::asio::co_spawn(rt.executor(), listen(std::move(first), &got), boost::asio::detached);
  for (int i = 1; i < receivers; ++i) {
    boost::asio::co_spawn(rt.executor(), listen(tx.subscribe(), &got), boost::asio::detached);
  }
  auto frame = std::make_shared<const Frame>(R"({"data":{},"seq":1,"type":"state","v":1})");
  long expected = 0;
  for (auto _ : state) {
    expected += receivers;
    tx.send(frame);
    while (got.load(std::memory_order_acquire) < expected) {
      // Spin gently: a tight loop would fight the receivers for the counter's line.
      for (int i = 0; i < 64; ++i) __builtin_ia32_pause();
    }
  }
  { auto gone = std::move(tx); }
  rt.stop();
  rt.join();
  state.SetItemsProcessed(state.iterations() * receivers);
}
BENCHMARK(BM_BroadcastFrameToWaitingReceivers)
    ->Args({1, 1})
    ->Args({200, 1})
    ->Args({200, 4})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same with the receivers' context run on this thread: the cost of the wake-ups
// and of each receiver's resume and next wait, without any thread hand-off.
void BM_BroadcastFrameToWaitingReceiversOneThread(benchmark::State& state) {
  const auto receivers = static_cast<int>(state.range(0));
  boost::asio::io_context io;
  auto [tx, first] = qv::rt::broadcast<Frame>(1024);
  std::atomic<long> got{0};
  boost::asio::co_spawn(io, listen(std::move(first), &got), boost::asio::detached);
  for (int i = 1; i < receivers; ++i) {
    boost::asio::co_spawn(io, listen(tx.subscribe(), &got), boost::asio::detached);
  }
  io.poll();
  auto frame = std::make_shared<const Frame>("frame");
  for (auto _ : state) {
    tx.send(frame);
    io.poll();
  }
  if (got.load() != state.iterations() * receivers) state.SkipWithError("frames lost");
  { auto gone = std::move(tx); }
  io.poll();
  state.SetItemsProcessed(state.iterations() * receivers);
}
BENCHMARK(BM_BroadcastFrameToWaitingReceiversOneThread)->Arg(200)->Unit(benchmark::kMicrosecond);

// The send itself and every receiver taking the frame, on one thread.
void BM_BroadcastFrameTryRecv(benchmark::State& state) {
  const auto receivers = static_cast<int>(state.range(0));
  auto [tx, first] = qv::rt::broadcast<Frame>(1024);
  std::vector<qv::rt::BroadcastReceiver<Frame>> rxs;
  rxs.push_back(std::move(first));
  for (int i = 1; i < receivers; ++i) rxs.push_back(tx.subscribe());
  auto frame = std::make_shared<const Frame>("frame");
  for (auto _ : state) {
    tx.send(frame);
    for (auto& rx : rxs) benchmark::DoNotOptimize(rx.try_recv());
  }
  state.SetItemsProcessed(state.iterations() * receivers);
}
BENCHMARK(BM_BroadcastFrameTryRecv)->Arg(200)->Unit(benchmark::kMicrosecond);

constexpr int kBatch = 100'000;

boost::asio::awaitable<void> produce(qv::rt::MpscSender<long> tx, int n) {
  for (long i = 0; i < n; ++i) {
    auto r = co_await tx.send(i);
    if (!r) co_return;
  }
}

boost::asio::awaitable<long> consume(qv::rt::MpscReceiver<long>* rx, int n) {
  long sum = 0;
  for (int i = 0; i < n; ++i) {
    auto v = co_await rx->recv();
    if (!v) break;
    sum += *v;
  }
  co_return sum;
}

// Producers and one consumer as tasks on the runtime, through a queue of 4096.
void BM_MpscThroughput(benchmark::State& state) {
  const auto producers = static_cast<int>(state.range(0));
  qv::rt::Runtime rt({.workers = 4});
  rt.start();
  auto [tx, rx] = qv::rt::mpsc<long>(4096);
  const int per = kBatch / producers;
  for (auto _ : state) {
    for (int p = 0; p < producers; ++p) {
      boost::asio::co_spawn(rt.executor(), produce(tx, per), boost::asio::detached);
    }
    benchmark::DoNotOptimize(qv::rt::block_on(rt.executor(), consume(&rx, per * producers)));
  }
  state.SetItemsProcessed(state.iterations() * per * producers);
}
BENCHMARK(BM_MpscThroughput)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// try_send and try_recv on one thread: the cost of the queue itself.
void BM_MpscTrySendTryRecv(benchmark::State& state) {
  auto [tx, rx] = qv::rt::mpsc<long>(4096);
  for (auto _ : state) {
    for (long i = 0; i < 1000; ++i) benchmark::DoNotOptimize(tx.try_send(i));
    for (long i = 0; i < 1000; ++i) benchmark::DoNotOptimize(rx.try_recv());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MpscTrySendTryRecv);

}  // namespace
