// Platform events per second through the alert path (goal count, loyalty bonus, rule
// match, render, queue edit with its save, frames) against a real store in a temporary
// folder, with the per-event latency's 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <boost/asio/awaitable.hpp>

#include "qv/core/alerts/alert_defaults.hpp"
#include "qv/engine/alerts/alert_pipeline.hpp"
#include "qv/engine/alerts/alert_queue_service.hpp"
#include "qv/engine/engine.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/events/goals.hpp"
#include "qv/time/clock.hpp"

namespace {

using namespace qv;
using namespace qv::engine;
namespace asio = boost::asio;

struct Bench {
  std::filesystem::path dir;
  rt::Runtime runtime{rt::RuntimeOptions{.workers = 2}};
  std::optional<Engine> engine;
  std::shared_ptr<AlertQueueService> queue;
  std::unique_ptr<AlertPipeline> pipeline;
  std::uint64_t next = 0;

  Bench() {
    dir = std::filesystem::temp_directory_path() / ("qv-bench-alerts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    runtime.start();
    engine = *Engine::create_for_test(runtime.executor(), dir);
    bot::Goal goal;
    goal.id = "follows";
    goal.title = "Follows";
    goal.kind = bot::GoalKind::Follows;
    goal.target = 1'000'000;
    (void)store::save_goal(*engine->db(), goal);
    auto config = engine->write_pipeline_state();
    config->bot.alert_rules = alerts::default_alert_rules();
    config->bot.goals = *store::goals(*engine->db());
    queue = std::make_shared<AlertQueueService>(*engine, real_clock(), nullptr);
    pipeline = std::make_unique<AlertPipeline>(*engine, real_clock(), nullptr, queue);
  }
  ~Bench() {
    runtime.stop();
    runtime.join();
    pipeline.reset();
    queue.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }

  Event follow() {
    const std::string n = std::to_string(next++);
    Event e;
    e.id = "ev-" + n;
    e.source_id = "src-" + n;
    e.platform = Platform::Twitch;
    e.occurred_at = real_clock().now_ms();
    e.received_at = e.occurred_at;
    Actor a;
    a.id = "user-" + n;
    a.login = "viewer" + n;
    a.display_name = "Viewer" + n;
    e.kind = kinds::Follow{a};
    e.seq = engine->next_seq();
    return e;
  }
};

asio::awaitable<void> run_batch(Bench* b, std::vector<double>* latencies_us, int count) {
  for (int i = 0; i < count; ++i) {
    Event e = b->follow();
    const auto start = std::chrono::steady_clock::now();
    co_await b->pipeline->alerts_on_event(std::move(e));
    const auto took = std::chrono::steady_clock::now() - start;
    latencies_us->push_back(std::chrono::duration<double, std::micro>(took).count());
  }
}

// Arg 1: every event alerts (the queue stays full at 200 waiting, so each save writes
// the whole 200-alert document). Arg 0: no rule matches (bookkeeping and the outcome only).
void BM_AlertPath(benchmark::State& state) {
  Bench bench;
  if (state.range(0) == 0) bench.engine->write_pipeline_state()->bot.alert_rules.clear();
  std::vector<double> latencies;
  const int batch = 500;
  for (auto _ : state) {
    rt::block_on(bench.runtime.executor(), run_batch(&bench, &latencies, batch));
  }
  state.SetItemsProcessed(state.iterations() * batch);
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    state.counters["p50_us"] = latencies[latencies.size() / 2];
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
  }
}
BENCHMARK(BM_AlertPath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
