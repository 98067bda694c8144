#pragma once
// Child processes (FFmpeg, helpers) started with posix_spawn. Blocking API: use it from
// the blocking pool or a named thread, never from a runtime worker.
//
// A Child is killed (SIGKILL) and reaped when destroyed while still running, so no
// child outlives its handle and no zombie is left. Starting the first child makes the
// process ignore SIGPIPE, so a write to a child that quit fails with EPIPE instead of
// ending the program; the child itself starts with default signal handling.
//
// One thread uses a Child at a time, except kill(), which may be called while another
// thread waits.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/types.h>

#include "qv/result.hpp"

namespace qv::rt {

enum class Stdio : unsigned char { null, pipe, inherit };

struct ChildOptions {
  // A path, or a bare name looked up along PATH.
  std::string program;
  // Arguments after the program name.
  std::vector<std::string> args;
  Stdio stdin_mode = Stdio::null;
  Stdio stdout_mode = Stdio::null;
  Stdio stderr_mode = Stdio::null;
};

// How a child ended: the raw wait status.
struct ExitStatus {
  int raw = 0;

  [[nodiscard]] bool exited() const;
  // The exit code; -1 when the child did not exit normally.
  [[nodiscard]] int code() const;
  // The signal that ended it; 0 when it exited.
  [[nodiscard]] int signal() const;
  // Exited with code 0.
  [[nodiscard]] bool success() const { return raw == 0; }
};

// One end of a pipe to a child; closes on destruction. Move-only.
class Pipe {
 public:
  explicit Pipe(int fd = -1) : fd_(fd) {}
  Pipe(Pipe&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Pipe& operator=(Pipe&& other) noexcept;
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() { close(); }

  // Up to `size` bytes; 0 at the end of the stream.
  [[nodiscard]] Result<std::size_t, std::error_code> read(char* data, std::size_t size);
  // Everything up to the end of the stream.
  [[nodiscard]] Result<std::string, std::error_code> read_to_end();
  // Every byte, retrying short writes; EPIPE when the child stopped reading.
  [[nodiscard]] Result<void, std::error_code> write_all(std::string_view bytes);

  void close();
  [[nodiscard]] bool is_open() const { return fd_ >= 0; }
  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_;
};

class Child {
 public:
  [[nodiscard]] static Result<Child, std::error_code> spawn(const ChildOptions& options);

  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Kills and reaps a child still running.
  ~Child();

  [[nodiscard]] pid_t pid() const { return pid_; }

  // The pipe ends, once each; none unless that stream was Stdio::pipe.
  [[nodiscard]] std::optional<Pipe> take_stdin();
  [[nodiscard]] std::optional<Pipe> take_stdout();
  [[nodiscard]] std::optional<Pipe> take_stderr();

  // Waits for the child to end and reaps it; later calls return the same status.
  [[nodiscard]] Result<ExitStatus, std::error_code> wait();
  // The status if it has ended, none if it still runs.
  [[nodiscard]] Result<std::optional<ExitStatus>, std::error_code> try_wait();
  // Waits at most until `deadline`; none when it still runs then.
  [[nodiscard]] Result<std::optional<ExitStatus>, std::error_code> wait_until(
      std::chrono::steady_clock::time_point deadline);
  [[nodiscard]] Result<std::optional<ExitStatus>, std::error_code> wait_for(
      std::chrono::steady_clock::duration limit) {
    return wait_until(std::chrono::steady_clock::now() + limit);
  }

  // Sends SIGKILL (through the process descriptor when there is one, so a reused pid
  // is never hit). Nothing happens for a child already reaped.
  void kill();

 private:
  Child() = default;
  void release();

  pid_t pid_ = -1;
  int pidfd_ = -1;
  std::atomic<bool> reaped_{false};
  ExitStatus status_{};
  std::optional<Pipe> stdin_;
  std::optional<Pipe> stdout_;
  std::optional<Pipe> stderr_;
};

// What run_child collected.
struct ChildOutput {
  ExitStatus status;
  std::string out;
  std::string err;
  // The time limit ran out and the child was killed; out and err hold what came.
  bool timed_out = false;
};

// Runs a child to its end on the calling thread: writes `input` to its standard input
// (then closes it), collects standard output and error, and kills it when `limit`
// runs out. The stdio modes of `options` are replaced by pipes.
[[nodiscard]] Result<ChildOutput, std::error_code> run_child(
    ChildOptions options, std::string input,
    std::optional<std::chrono::steady_clock::duration> limit);

}  // namespace qv::rt
