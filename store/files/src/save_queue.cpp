#include "qv/store/save_queue.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "qv/log.hpp"
#include "qv/thread.hpp"

namespace qv::store::durable::queue {
namespace {

constexpr std::string_view kLogTarget = "quorvel_store::durable::queue";

// "a//b" and "a/b/" name the same file as "a/b".
std::string path_key(const std::filesystem::path& p) {
  std::string key;
  bool first = true;
  for (const auto& part : p) {
    const auto& s = part.native();
    if (s.empty() || (s == "." && !first)) continue;
    if (!key.empty() && key.back() != '/') key += '/';
    key += s;
    first = false;
  }
  return key;
}

struct Pending {
  std::filesystem::path path;
  SaveJob job;
  std::uint64_t seq = 0;
};

struct Queue {
  std::mutex listener_mutex;
  std::shared_ptr<const Listener> listener;

  std::mutex mutex;  // guards everything below
  std::condition_variable changed;
  std::deque<std::string> waiting_paths;
  std::map<std::string, Pending> pending_jobs;
  std::map<std::string, std::error_code> last_failures;
  std::uint64_t next_seq = 0;
  bool thread_started = false;
};

// Created on first use and never destroyed: the thread outlives static destruction.
Queue& the_queue() {
  static auto* q = new Queue;
  return *q;
}

void thread_loop() {
  auto& q = the_queue();
  for (;;) {
    {
      std::unique_lock lock(q.mutex);
      q.changed.wait(lock, [&] { return !q.waiting_paths.empty(); });
    }
    save_queue_task();
  }
}

// Same kind and same OS error number: the listener has heard it already.
bool same_failure(const std::error_code& a, const std::error_code& b) {
  return a.value() == b.value() && a.category() == b.category();
}

}  // namespace

void enqueue(std::filesystem::path path, SaveJob job) {
  auto& q = the_queue();
  auto key = path_key(path);
  std::unique_lock lock(q.mutex);
  auto seq = ++q.next_seq;
  auto& entry = q.pending_jobs[key];
  entry.path = std::move(path);
  entry.job = std::move(job);
  entry.seq = seq;
  q.waiting_paths.push_back(std::move(key));
  if (!q.thread_started) {
    q.thread_started = true;
    auto t = try_spawn_thread("quorvel-save", thread_loop);
    if (!t) {
      q.thread_started = false;
      lock.unlock();
      save_queue_task();
      return;
    }
    t->detach();
  }
  lock.unlock();
  q.changed.notify_all();
}

bool is_pending(const std::filesystem::path& path) {
  auto& q = the_queue();
  std::lock_guard lock(q.mutex);
  auto it = q.pending_jobs.find(path_key(path));
  return it != q.pending_jobs.end() && std::holds_alternative<RemoveJob>(it->second.job);
}

void wait_idle(const std::filesystem::path& path) {
  auto& q = the_queue();
  auto key = path_key(path);
  std::unique_lock lock(q.mutex);
  q.changed.wait(lock, [&] { return !q.pending_jobs.contains(key); });
}

bool wait_all_idle(std::chrono::milliseconds limit) {
  auto& q = the_queue();
  auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(q.mutex);
  return q.changed.wait_until(lock, deadline, [&] { return q.pending_jobs.empty(); });
}

Result<std::string, std::error_code> read_file(const std::filesystem::path& path) {
  auto& q = the_queue();
  {
    std::lock_guard lock(q.mutex);
    if (auto it = q.pending_jobs.find(path_key(path)); it != q.pending_jobs.end()) {
      if (const auto* w = std::get_if<WriteJob>(&it->second.job)) return w->bytes;
      return fail(std::make_error_code(std::errc::no_such_file_or_directory));
    }
  }
  return read_file_retrying(path);
}

void set_listener(Listener listener) {
  auto& q = the_queue();
  auto next = std::make_shared<const Listener>(std::move(listener));
  std::lock_guard lock(q.listener_mutex);
  q.listener = std::move(next);
}

void save_queue_task() {
  auto& q = the_queue();
  std::string key;
  std::filesystem::path path;
  SaveJob job;
  std::uint64_t seq = 0;
  {
    std::lock_guard lock(q.mutex);
    if (q.waiting_paths.empty()) return;
    key = std::move(q.waiting_paths.front());
    q.waiting_paths.pop_front();
    auto it = q.pending_jobs.find(key);
    if (it == q.pending_jobs.end()) return;
    path = it->second.path;
    job = it->second.job;
    seq = it->second.seq;
  }

  IoResult result;
  if (auto* w = std::get_if<WriteJob>(&job)) {
    result = w->writer ? w->writer(path, w->bytes) : save_json_file(path, w->bytes);
  } else {
    remove_json_file(path);
  }

  std::optional<SaveNotice> notice;
  {
    std::lock_guard lock(q.mutex);
    if (!result) {
      const auto& ec = result.error();
      log::error(kLogTarget, "a queued save failed after retrying", {{"error", ec.message()}, {"file", path.string()}});
      auto it = q.last_failures.find(key);
      if (it == q.last_failures.end() || !same_failure(it->second, ec)) {
        q.last_failures[key] = ec;
        notice = SaveNotice{path, SaveNotice::Outcome::Failed, ec};
      }
    } else if (q.last_failures.erase(key) > 0) {
      notice = SaveNotice{path, SaveNotice::Outcome::Saved, {}};
    }
  }

  if (notice) {
    std::shared_ptr<const Listener> listener;
    {
      std::lock_guard lock(q.listener_mutex);
      listener = q.listener;
    }
    if (listener && *listener) (*listener)(*notice);
  }

  {
    std::lock_guard lock(q.mutex);
    if (auto it = q.pending_jobs.find(key); it != q.pending_jobs.end() && it->second.seq == seq) {
      q.pending_jobs.erase(it);
    }
  }
  q.changed.notify_all();
}

}  // namespace qv::store::durable::queue
