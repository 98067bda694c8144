#pragma once
// The background save queue: callers hand over a file's complete new content (or ask for
// its removal) and return at once; one thread, "quorvel-save", carries the jobs out one at
// a time. Saves of one path that pile up collapse into the latest. Process-wide; every
// function may be called from any thread. Paths are compared component by component.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <variant>

#include "qv/result.hpp"
#include "qv/store/durable_file.hpp"

namespace qv::store::durable::queue {

// Writes a file; every caller passes save_json_file.
using FileWriter = std::function<IoResult(const std::filesystem::path&, std::string_view)>;

struct WriteJob {
  std::string bytes;
  FileWriter writer;
};
// Removes the file and its ".bak" (remove_json_file).
struct RemoveJob {};

using SaveJob = std::variant<WriteJob, RemoveJob>;

// What the listener hears: a save failed (new failures only), or a path saved again
// after a failure. For a failure, `error` keeps the kind and the OS error number.
struct SaveNotice {
  enum class Outcome { Saved, Failed };
  std::filesystem::path path;
  Outcome outcome = Outcome::Saved;
  std::error_code error;
};
using Listener = std::function<void(const SaveNotice&)>;

// Queues the job, replacing one for the same path that has not started, and wakes the
// thread (starting it on first use).
void enqueue(std::filesystem::path path, SaveJob job);

// True while the latest queued job for the path is an unfinished removal.
[[nodiscard]] bool is_pending(const std::filesystem::path& path);

// Blocks until no job for the path is waiting or running. No time limit.
void wait_idle(const std::filesystem::path& path);

// Blocks until the whole queue is empty or `limit` passes; true when it emptied.
[[nodiscard]] bool wait_all_idle(std::chrono::milliseconds limit);

// The content as the queue will leave it: queued bytes, not-found for a queued removal,
// else the file on disk.
[[nodiscard]] Result<std::string, std::error_code> read_file(const std::filesystem::path& path);

void set_listener(Listener listener);

// One step of the queue's thread: takes the next waiting path and carries out its latest job.
void save_queue_task();

}  // namespace qv::store::durable::queue
