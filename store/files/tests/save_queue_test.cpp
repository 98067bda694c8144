#include "qv/store/save_queue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qv/log/capture.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store::durable::queue {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A writer that holds the queue's thread until released, so a test can pile up jobs
// behind it. The destructor releases it, so no test leaves the thread stuck; the state
// is shared with the writer, which may still be returning when the test ends.
class Gate {
 public:
  ~Gate() { open(); }
  FileWriter writer() {
    return [s = state_](const fs::path&, std::string_view) -> IoResult {
      s->started.set_value();
      s->released.wait();
      return {};
    };
  }
  void wait_started() { ASSERT_EQ(state_->started_future.wait_for(10s), std::future_status::ready); }
  void open() {
    std::call_once(state_->opened, [&] { state_->release.set_value(); });
  }

 private:
  struct State {
    std::promise<void> started;
    std::future<void> started_future = started.get_future();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::once_flag opened;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Records every write it is asked for.
struct Recorder {
  std::mutex m;
  std::vector<std::string> writes;
  FileWriter writer() {
    return [this](const fs::path& p, std::string_view bytes) -> IoResult {
      std::lock_guard lock(m);
      writes.emplace_back(bytes);
      return save_json_file(p, bytes);
    };
  }
};

TEST(SaveQueue, WritesPilingUpBehindAnotherFileCollapseIntoTheLatest) {
  testkit::TempDir dir;
  Gate gate;
  Recorder rec;
  enqueue(dir / "busy.json", WriteJob{"{}", gate.writer()});
  gate.wait_started();
  for (const char* v : {"[1]", "[2]", "[3]"}) enqueue(dir / "a.json", WriteJob{v, rec.writer()});
  gate.open();
  wait_idle(dir / "a.json");
  EXPECT_EQ(rec.writes, std::vector<std::string>{"[3]"});
  EXPECT_EQ(dir.read("a.json"), "[3]");
}

TEST(SaveQueue, WriteQueuedWhileTheSamePathRunsIsWrittenAfterIt) {
  testkit::TempDir dir;
  Gate gate;
  Recorder rec;
  auto path = dir / "a.json";
  enqueue(path, WriteJob{"[1]", gate.writer()});
  gate.wait_started();
  enqueue(path, WriteJob{"[2]", rec.writer()});
  EXPECT_EQ(read_file(path).value(), "[2]");
  gate.open();
  wait_idle(path);
  EXPECT_EQ(rec.writes, std::vector<std::string>{"[2]"});
  EXPECT_EQ(dir.read("a.json"), "[2]");
}

TEST(SaveQueue, QueuedRemovalHidesTheFileUntilAWriteReplacesIt) {
  testkit::TempDir dir;
  auto path = dir.write("a.json", "[0]");
  dir.write("a.json.bak", "[0]");
  Gate gate;
  enqueue(dir / "hold.json", WriteJob{"{}", gate.writer()});
  gate.wait_started();

  // Spelled differently: the same file.
  enqueue(dir.path() / "." / "" / "a.json", RemoveJob{});
  EXPECT_TRUE(is_pending(path));
  EXPECT_EQ(read_file(path).error(), std::errc::no_such_file_or_directory);

  enqueue(path, WriteJob{"[9]", save_json_file});
  EXPECT_FALSE(is_pending(path));
  EXPECT_EQ(read_file(path).value(), "[9]");
  gate.open();
  wait_idle(path);
  EXPECT_EQ(dir.read("a.json"), "[9]");
}

TEST(SaveQueue, QueuedRemovalRemovesFileAndBackup) {
  testkit::TempDir dir;
  auto path = dir.write("a.json", "[0]");
  dir.write("a.json.bak", "[0]");
  enqueue(path, RemoveJob{});
  wait_idle(path);
  EXPECT_FALSE(is_pending(path));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(dir / "a.json.bak"));
  EXPECT_EQ(read_file(path).error(), std::errc::no_such_file_or_directory);
}

TEST(SaveQueue, WaitAllIdleHonoursItsLimit) {
  EXPECT_TRUE(wait_all_idle(0ms));  // nothing queued yet in this process
  testkit::TempDir dir;
  Gate gate;
  enqueue(dir / "slow.json", WriteJob{"{}", gate.writer()});
  gate.wait_started();
  EXPECT_FALSE(wait_all_idle(20ms));
  gate.open();
  EXPECT_TRUE(wait_all_idle(10s));
}

TEST(SaveQueue, WaitIdleForAPathNeverQueuedReturnsAtOnce) {
  testkit::TempDir dir;
  Gate gate;
  enqueue(dir / "other.json", WriteJob{"{}", gate.writer()});
  gate.wait_started();
  wait_idle(dir / "never.json");  // would hang if it waited for the other path
  EXPECT_FALSE(wait_all_idle(0ms));  // the other path's job is still held
  gate.open();
  EXPECT_TRUE(wait_all_idle(10s));
}

TEST(SaveQueue, ListenerHearsNewFailuresOnceAndTheRecovery) {
  testkit::TempDir dir;
  std::mutex m;
  std::vector<SaveNotice> notices;
  set_listener([&](const SaveNotice& n) {
    std::lock_guard lock(m);
    notices.push_back(n);
  });
  log::LogCapture capture;
  auto path = dir / "a.json";
  auto failing = [](const fs::path&, std::string_view) -> IoResult {
    return fail(std::error_code(ENOSPC, std::system_category()));
  };
  for (int i = 0; i < 2; ++i) {
    enqueue(path, WriteJob{"[1]", failing});
    wait_idle(path);
  }
  enqueue(path, WriteJob{"[2]", save_json_file});
  wait_idle(path);
  enqueue(path, WriteJob{"[3]", save_json_file});
  wait_idle(path);
  set_listener(nullptr);

  ASSERT_EQ(notices.size(), 2U);
  EXPECT_EQ(notices[0].outcome, SaveNotice::Outcome::Failed);
  EXPECT_EQ(notices[0].error.value(), ENOSPC);
  EXPECT_EQ(notices[0].path, path);
  EXPECT_EQ(notices[1].outcome, SaveNotice::Outcome::Saved);
  auto errors = capture.with_message("a queued save failed after retrying");
  ASSERT_EQ(errors.size(), 2U);  // every failure is logged, even a repeated one
  EXPECT_EQ(errors[0].level, log::Level::error);
  EXPECT_EQ(errors[0].target, "quorvel_store::durable::queue");
  EXPECT_EQ(errors[0].field("file"), path.string());
  EXPECT_EQ(dir.read("a.json"), "[3]");
}

}  // namespace
}  // namespace qv::store::durable::queue
