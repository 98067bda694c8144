// Live-frame fan-out: frames published per second with 200 subscribers, and a replay
// read of a full ring.
#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/rt/runtime.hpp"

namespace {

using qv::engine::FrameHub;
using qv::engine::FrameText;

constexpr int subscriber_count = 200;

FrameText sample_frame(std::uint64_t seq) {
  qv::json::Value data;
  data.set("viewers", qv::json::Value(1234));
  data.set("platform", qv::json::Value("twitch"));
  return qv::engine::frame(seq, "state", data);
}

struct Tally {
  std::atomic<std::uint64_t> delivered{0};
  std::atomic<std::uint64_t> lagged{0};
  std::atomic<int> running{0};
  std::promise<void> all_done;
};

// Reads until the stop text arrives.
boost::asio::awaitable<void> drain(FrameHub::TextReceiver rx, const std::string* stop, std::shared_ptr<Tally> tally) {
  std::uint64_t delivered = 0;
  std::uint64_t lagged = 0;
  for (;;) {
    auto got = co_await rx.recv();
    if (!got) {
      if (got.error().kind != qv::rt::BroadcastRecvError::Kind::lagged) break;
      lagged += got.error().missed;
      continue;
    }
    if (got->get() == stop) break;
    ++delivered;
  }
  tally->delivered += delivered;
  tally->lagged += lagged;
  if (--tally->running == 0) tally->all_done.set_value();
}

// Every subscriber is a task on a 4-worker runtime, reading as the live sockets do.
void BM_PublishBuffered200Readers(benchmark::State& state) {
  qv::rt::Runtime runtime(qv::rt::RuntimeOptions{.workers = 4});
  runtime.start();
  FrameHub hub(0);
  auto tally = std::make_shared<Tally>();
  const FrameText stop = qv::engine::make_frame_text("stop");
  tally->running = subscriber_count;
  for (int i = 0; i < subscriber_count; ++i) {
    boost::asio::co_spawn(runtime.executor(), drain(hub.subscribe_text(), stop.get(), tally), boost::asio::detached);
  }
  std::uint64_t published = 0;
  for (auto _ : state) {
    const std::uint64_t seq = hub.next_frame_seq();
    hub.publish_buffered(seq, sample_frame(seq));
    ++published;
  }
  hub.publish_text(stop);
  tally->all_done.get_future().wait();
  runtime.stop();
  runtime.join();
  state.SetItemsProcessed(static_cast<std::int64_t>(published));
  state.counters["delivered_per_frame"] =
      static_cast<double>(tally->delivered.load()) / static_cast<double>(published ? published : 1);
  state.counters["lagged_per_frame"] =
      static_cast<double>(tally->lagged.load()) / static_cast<double>(published ? published : 1);
}
BENCHMARK(BM_PublishBuffered200Readers)->UseRealTime();

// The publisher's own cost: 200 receivers subscribed that don't read.
void BM_PublishBuffered200IdleReceivers(benchmark::State& state) {
  FrameHub hub(0);
  std::vector<FrameHub::TextReceiver> receivers;
  for (int i = 0; i < subscriber_count; ++i) receivers.push_back(hub.subscribe_text());
  const FrameText text = sample_frame(1);
  for (auto _ : state) hub.publish_buffered(hub.next_frame_seq(), text);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishBuffered200IdleReceivers);

// frames_since on a full ring; the argument is how many of the 500 kept frames are newer.
void BM_FramesSinceFullRing(benchmark::State& state) {
  FrameHub hub(0);
  for (std::uint64_t s = 1; s <= 600; ++s) hub.publish_buffered(s, sample_frame(s));
  const std::uint64_t since = 600 - static_cast<std::uint64_t>(state.range(0));
  for (auto _ : state) {
    auto got = hub.frames_since(since);
    benchmark::DoNotOptimize(got);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FramesSinceFullRing)->Arg(500)->Arg(50)->Arg(0);

}  // namespace
