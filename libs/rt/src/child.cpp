#include "qv/rt/child.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv::rt {

namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

void ignore_sigpipe_once() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

int open_pidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#endif
  return -1;
}

// File descriptors handed to the child; closed here once it has them.
struct SpawnFds {
  std::array<int, 3> child_side{-1, -1, -1};
  std::array<int, 3> our_side{-1, -1, -1};
  ~SpawnFds() {
    for (int fd : child_side) {
      if (fd >= 0) ::close(fd);
    }
    for (int fd : our_side) {
      if (fd >= 0) ::close(fd);
    }
  }
};

Result<void, std::error_code> prepare(Stdio mode, int target, SpawnFds& fds) {
  switch (mode) {
    case Stdio::inherit:
      return {};
    case Stdio::null: {
      const int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
      if (fd < 0) return fail(last_error());
      fds.child_side[target] = fd;
      return {};
    }
    case Stdio::pipe: {
      int p[2];
      if (::pipe2(p, O_CLOEXEC) != 0) return fail(last_error());
      // stdin: the child reads p[0]; stdout/stderr: the child writes p[1].
      fds.child_side[target] = target == 0 ? p[0] : p[1];
      fds.our_side[target] = target == 0 ? p[1] : p[0];
      return {};
    }
  }
  return {};
}

}  // namespace

bool ExitStatus::exited() const { return WIFEXITED(raw); }
int ExitStatus::code() const { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }
int ExitStatus::signal() const { return WIFSIGNALED(raw) ? WTERMSIG(raw) : 0; }

Pipe& Pipe::operator=(Pipe&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void Pipe::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

Result<std::size_t, std::error_code> Pipe::read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    return fail(last_error());
  }
}

Result<std::string, std::error_code> Pipe::read_to_end() {
  std::string out;
  std::array<char, 8192> buf;
  for (;;) {
    const std::size_t n = QV_TRY(read(buf.data(), buf.size()));
    if (n == 0) return out;
    out.append(buf.data(), n);
  }
}

Result<void, std::error_code> Pipe::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(last_error());
    }
    if (n == 0) return fail(std::make_error_code(std::errc::broken_pipe));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Result<Child, std::error_code> Child::spawn(const ChildOptions& options) {
  ignore_sigpipe_once();
  SpawnFds fds;
  QV_TRY(prepare(options.stdin_mode, 0, fds));
  QV_TRY(prepare(options.stdout_mode, 1, fds));
  QV_TRY(prepare(options.stderr_mode, 2, fds));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int target = 0; target < 3; ++target) {
    if (fds.child_side[target] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, fds.child_side[target], target);
    }
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(options.program.c_str()));
  for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  const bool search = options.program.find('/') == std::string::npos;
  const int rc = search ? ::posix_spawnp(&pid, options.program.c_str(), &actions, &attr,
                                         argv.data(), environ)
                        : ::posix_spawn(&pid, options.program.c_str(), &actions, &attr,
                                        argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return fail(std::error_code(rc, std::generic_category()));

  Child child;
  child.pid_ = pid;
  child.pidfd_ = open_pidfd(pid);
  if (fds.our_side[0] >= 0) child.stdin_.emplace(std::exchange(fds.our_side[0], -1));
  if (fds.our_side[1] >= 0) child.stdout_.emplace(std::exchange(fds.our_side[1], -1));
  if (fds.our_side[2] >= 0) child.stderr_.emplace(std::exchange(fds.our_side[2], -1));
  return child;
}

Child::Child(Child&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidfd_(std::exchange(other.pidfd_, -1)),
      reaped_(other.reaped_.load()),
      status_(other.status_),
      stdin_(std::move(other.stdin_)),
      stdout_(std::move(other.stdout_)),
      stderr_(std::move(other.stderr_)) {}

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    release();
    pid_ = std::exchange(other.pid_, -1);
    pidfd_ = std::exchange(other.pidfd_, -1);
    reaped_.store(other.reaped_.load());
    status_ = other.status_;
    stdin_ = std::move(other.stdin_);
    stdout_ = std::move(other.stdout_);
    stderr_ = std::move(other.stderr_);
  }
  return *this;
}

Child::~Child() { release(); }

void Child::release() {
  stdin_.reset();
  stdout_.reset();
  stderr_.reset();
  if (pid_ > 0 && !reaped_.load()) {
    kill();
    (void)wait();
  }
  if (pidfd_ >= 0) ::close(pidfd_);
  pidfd_ = -1;
  pid_ = -1;
}

std::optional<Pipe> Child::take_stdin() { return std::exchange(stdin_, std::nullopt); }
std::optional<Pipe> Child::take_stdout() { return std::exchange(stdout_, std::nullopt); }
std::optional<Pipe> Child::take_stderr() { return std::exchange(stderr_, std::nullopt); }

Result<ExitStatus, std::error_code> Child::wait() {
  if (reaped_.load()) return status_;
  int raw = 0;
  for (;;) {
    if (::waitpid(pid_, &raw, 0) == pid_) break;
    if (errno != EINTR) return fail(last_error());
  }
  status_ = ExitStatus{raw};
  reaped_.store(true);
  return status_;
}

Result<std::optional<ExitStatus>, std::error_code> Child::try_wait() {
  if (reaped_.load()) return std::optional<ExitStatus>(status_);
  int raw = 0;
  const pid_t r = ::waitpid(pid_, &raw, WNOHANG);
  if (r < 0) return fail(last_error());
  if (r == 0) return std::optional<ExitStatus>();
  status_ = ExitStatus{raw};
  reaped_.store(true);
  return std::optional<ExitStatus>(status_);
}

Result<std::optional<ExitStatus>, std::error_code> Child::wait_until(
    std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  for (;;) {
    auto done = QV_TRY(try_wait());
    if (done) return done;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return std::optional<ExitStatus>();
    if (pidfd_ >= 0) {
      // The descriptor turns readable when the child ends.
      pollfd p{pidfd_, POLLIN, 0};
      const int ms = static_cast<int>(std::min<milliseconds::rep>(left.count() + 1, 60'000));
      if (::poll(&p, 1, ms) < 0 && errno != EINTR) return fail(last_error());
    } else {
      ::usleep(static_cast<useconds_t>(std::min<milliseconds::rep>(left.count(), 10) * 1000));
    }
  }
}

void Child::kill() {
  if (pid_ <= 0 || reaped_.load()) return;
#ifdef SYS_pidfd_send_signal
  if (pidfd_ >= 0) {
    ::syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0);
    return;
  }
#endif
  ::kill(pid_, SIGKILL);
}

Result<ChildOutput, std::error_code> run_child(
    ChildOptions options, std::string input,
    std::optional<std::chrono::steady_clock::duration> limit) {
  using namespace std::chrono;
  options.stdin_mode = Stdio::pipe;
  options.stdout_mode = Stdio::pipe;
  options.stderr_mode = Stdio::pipe;
  const auto deadline = limit ? steady_clock::now() + *limit : steady_clock::time_point::max();
  Child child = QV_TRY(Child::spawn(options));
  auto in = *child.take_stdin();
  auto out = *child.take_stdout();
  auto err = *child.take_stderr();
  for (int fd : {in.fd(), out.fd(), err.fd()}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

  ChildOutput result;
  std::string_view pending = input;
  if (pending.empty()) in.close();
  std::array<char, 8192> buf;

  auto drain = [&buf](Pipe& p, std::string& sink) {
    for (;;) {
      const ssize_t n = ::read(p.fd(), buf.data(), buf.size());
      if (n > 0) {
        sink.append(buf.data(), static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      p.close();  // end of stream or a read error
      return;
    }
  };

  while (in.is_open() || out.is_open() || err.is_open()) {
    std::array<pollfd, 3> fds{};
    nfds_t count = 0;
    if (in.is_open()) fds[count++] = {in.fd(), POLLOUT, 0};
    if (out.is_open()) fds[count++] = {out.fd(), POLLIN, 0};
    if (err.is_open()) fds[count++] = {err.fd(), POLLIN, 0};
    int timeout = -1;
    if (limit) {
      const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
      if (left <= 0) {
        result.timed_out = true;
        break;
      }
      timeout = static_cast<int>(std::min<milliseconds::rep>(left + 1, 60'000));
    }
    const int n = ::poll(fds.data(), count, timeout);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(last_error());
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in.fd()) {
        const ssize_t w = ::write(in.fd(), pending.data(), pending.size());
        if (w > 0) pending.remove_prefix(static_cast<std::size_t>(w));
        // A child that stopped reading (EPIPE) simply gets no more input.
        if ((w < 0 && errno != EINTR && errno != EAGAIN) || pending.empty()) in.close();
      } else if (fds[i].fd == out.fd()) {
        drain(out, result.out);
      } else if (fds[i].fd == err.fd()) {
        drain(err, result.err);
      }
    }
  }

  if (!result.timed_out) {
    auto status = QV_TRY(child.wait_until(deadline));
    if (status) {
      result.status = *status;
      return result;
    }
    result.timed_out = true;
  }
  child.kill();
  result.status = QV_TRY(child.wait());
  return result;
}

}  // namespace qv::rt
