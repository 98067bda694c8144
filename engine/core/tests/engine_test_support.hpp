#pragma once
// A running runtime and a fresh data folder for engine tests, plus small helpers.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine::test {

// Names in the order something was started, from any thread.
class StartLog {
 public:
  void add(std::string name) {
    std::lock_guard lock(mutex_);
    names_.push_back(std::move(name));
  }
  [[nodiscard]] std::vector<std::string> names() const {
    std::lock_guard lock(mutex_);
    return names_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
};

inline boost::asio::awaitable<void> done_at_once() { co_return; }

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : runtime_(rt::RuntimeOptions{.workers = 2}) { runtime_.start(); }
  // Stops what each engine started and waits for it, so no task outlives the runtime.
  ~EngineTest() override {
    for (auto& weak : engines_) {
      auto engine = weak.upgrade();
      if (!engine) continue;
      engine->stop_tasks();
      run(engine->tasks_idle());
    }
    runtime_.stop();
    runtime_.join();
  }

  void track(const Engine& engine) { engines_.push_back(engine.downgrade()); }

  template <class T>
  T run(boost::asio::awaitable<T> task) {
    return rt::block_on(runtime_.executor(), std::move(task));
  }

  // The test construction on the fresh folder.
  Engine make_engine(EngineTestOptions options = {}) {
    auto engine = Engine::create_for_test(runtime_.executor(), dir_.path(), std::move(options));
    if (!engine) ADD_FAILURE() << engine.error().text();
    track(*engine);
    return std::move(*engine);
  }

  rt::Runtime runtime_;
  testkit::TempDir dir_;
  std::vector<WeakEngine> engines_;
};

}  // namespace qv::engine::test
