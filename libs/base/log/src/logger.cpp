// The process-wide logger: filter, outputs, test captures and the limiter thread.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "line_format.hpp"
#include "line_writer.hpp"
#include "qv/log.hpp"
#include "qv/log/capture.hpp"
#include "qv/log/filter.hpp"
#include "qv/log/init.hpp"
#include "qv/log/noise_limit.hpp"
#include "qv/log/rotating_log_file.hpp"
#include "qv/thread.hpp"

namespace qv::log {

struct LogCapture::Sink {
  Level min_level;
  mutable std::mutex mu;
  std::vector<CapturedRecord> records;
};

namespace {

constexpr std::string_view kShellTarget = "quorvel";
constexpr std::string_view kStartingMessage = "Quorvel starting";
constexpr auto kFlushWait = std::chrono::seconds(2);

struct Logger {
  std::shared_mutex mu;  // guards everything below except the limiter's own fields
  bool installed = false;
  LogFilter filter = LogFilter::default_filter();
  bool console_color = false;
  std::shared_ptr<detail::LineWriter> console;
  std::shared_ptr<detail::LineWriter> file;  // also the flush handle
  std::vector<LogCapture::Sink*> captures;

  std::mutex limit_mu;
  std::condition_variable limit_cv;
  bool limit_stop = false;
  std::thread limit_thread;
};

// Never destroyed: threads may still log while static destructors run.
Logger& logger() {
  static Logger* instance = new Logger;
  return *instance;
}

bool captures_want(const Logger& lg, Level level) {
  return std::any_of(lg.captures.begin(), lg.captures.end(),
                     [&](const LogCapture::Sink* s) { return level >= s->min_level; });
}

std::int64_t unix_us_now() {
  std::timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

void write_stdout(const std::string& line) {
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

// None when the system has no thread to give: logging then goes without that output.
std::shared_ptr<detail::LineWriter> start_writer(detail::LineWriter::Sink sink) {
  try {
    return std::make_shared<detail::LineWriter>(std::move(sink));
  } catch (const std::system_error&) {
    return nullptr;
  }
}

std::shared_ptr<detail::LineWriter> open_file_output(const std::filesystem::path& data_dir) {
  std::error_code ec;
  const auto dir = data_dir / "logs";
  std::filesystem::create_directories(dir, ec);
  if (ec) return nullptr;
  const auto path = dir / "quorvel.log";
  const auto rotated = dir / "quorvel.1.log";
  rotate_at_start(path, rotated);
  auto opened = RotatingLogFile::open(path, rotated);
  if (!opened) return nullptr;
  auto file = std::make_shared<RotatingLogFile>(std::move(*opened));
  // A failed write loses that record only; the next one tries the file again.
  return start_writer([file](const std::string& line) { (void)file->write_all(line); });
}

void limit_loop() {
  auto& lg = logger();
  std::unique_lock lock(lg.limit_mu);
  while (!lg.limit_stop) {
    const auto deadline = std::chrono::steady_clock::now() + kNoiseLimitInterval;
    if (lg.limit_cv.wait_until(lock, deadline, [&] { return lg.limit_stop; })) return;
    lock.unlock();
    report_left_out(process_noise_limit());
    lock.lock();
  }
}

}  // namespace

std::string_view level_name(Level level) {
  switch (level) {
    case Level::trace: return "TRACE";
    case Level::debug: return "DEBUG";
    case Level::info: return "INFO";
    case Level::warn: return "WARN";
    case Level::error: return "ERROR";
  }
  return "?";
}

bool enabled(Level level, std::string_view target) {
  auto& lg = logger();
  std::shared_lock lock(lg.mu);
  return (lg.installed && lg.filter.allows(level, target)) || captures_want(lg, level);
}

void write(Level level, std::string_view target, std::string_view message, Fields fields) {
  auto& lg = logger();
  std::shared_lock lock(lg.mu);
  const bool to_outputs = lg.installed && lg.filter.allows(level, target);
  const bool to_captures = captures_want(lg, level);
  if (!to_outputs && !to_captures) return;
  if (!process_noise_limit().admit(level, target)) return;

  if (to_outputs) {
    const std::int64_t now_us = unix_us_now();
    std::string plain = detail::format_line(now_us, level, target, message, fields, false);
    if (lg.console) {
      (void)lg.console->try_push(lg.console_color ? detail::format_line(now_us, level, target, message, fields, true)
                                                  : plain);
    }
    if (lg.file) (void)lg.file->try_push(std::move(plain));
  }
  if (!to_captures) return;
  CapturedRecord rec{level, std::string(target), std::string(message), {}};
  rec.fields.reserve(fields.size());
  for (const auto& f : fields) rec.fields.emplace_back(std::string(f.name), detail::value_text(f.value));
  for (auto* sink : lg.captures) {
    if (level < sink->min_level) continue;
    std::lock_guard sink_lock(sink->mu);
    sink->records.push_back(rec);
  }
}

void init_logging(const std::filesystem::path& data_dir) {
  auto& lg = logger();
  {
    std::unique_lock lock(lg.mu);
    if (lg.installed) return;
    lg.filter = LogFilter::from_env();
    lg.file = open_file_output(data_dir);
    const char* no_color = std::getenv("NO_COLOR");
    lg.console_color = no_color == nullptr || *no_color == '\0';
    lg.console = start_writer(write_stdout);
    lg.installed = true;
  }
  {
    std::lock_guard lock(lg.limit_mu);
    lg.limit_stop = false;
  }
  if (auto limiter = try_spawn_thread("quorvel-log-limit", limit_loop)) lg.limit_thread = std::move(*limiter);
  info(kShellTarget, kStartingMessage, {{"version", QV_PRODUCT_VERSION}, {"pid", static_cast<std::int64_t>(::getpid())}});
}

void flush_log_writer() {
  std::shared_ptr<detail::LineWriter> file;
  {
    auto& lg = logger();
    std::shared_lock lock(lg.mu);
    file = lg.file;
  }
  if (file) (void)file->flush_until(std::chrono::steady_clock::now() + kFlushWait);
}

void shutdown_logging() {
  auto& lg = logger();
  std::shared_ptr<detail::LineWriter> console;
  std::shared_ptr<detail::LineWriter> file;
  {
    std::unique_lock lock(lg.mu);
    if (!lg.installed) return;
    lg.installed = false;
    console = std::move(lg.console);
    file = std::move(lg.file);
    lg.filter = LogFilter::default_filter();
  }
  {
    std::lock_guard lock(lg.limit_mu);
    lg.limit_stop = true;
  }
  lg.limit_cv.notify_all();
  if (lg.limit_thread.joinable()) lg.limit_thread.join();
  if (console) console->stop();
  if (file) file->stop();
}

std::optional<std::string> CapturedRecord::field(std::string_view name) const {
  for (const auto& [k, v] : fields) {
    if (k == name) return v;
  }
  return std::nullopt;
}

LogCapture::LogCapture(Level min_level) : sink_(new Sink{min_level, {}, {}}) {
  auto& lg = logger();
  std::unique_lock lock(lg.mu);
  lg.captures.push_back(sink_);
}

LogCapture::~LogCapture() {
  {
    auto& lg = logger();
    std::unique_lock lock(lg.mu);
    std::erase(lg.captures, sink_);
  }
  delete sink_;
}

std::vector<CapturedRecord> LogCapture::records() const {
  std::lock_guard lock(sink_->mu);
  return sink_->records;
}

std::vector<CapturedRecord> LogCapture::with_message(std::string_view message) const {
  std::lock_guard lock(sink_->mu);
  std::vector<CapturedRecord> out;
  for (const auto& r : sink_->records) {
    if (r.message == message) out.push_back(r);
  }
  return out;
}

void LogCapture::clear() {
  std::lock_guard lock(sink_->mu);
  sink_->records.clear();
}

}  // namespace qv::log
