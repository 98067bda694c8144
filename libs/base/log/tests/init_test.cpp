#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "qv/log.hpp"
#include "qv/log/init.hpp"
#include "temp_dir.hpp"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedEnv() { set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void set(const std::optional<std::string>& v) {
    if (v) {
      setenv(name_, v->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// Runs a logging session with standard output sent to a file; returns what reached it.
template <class Body>
std::string run_session(const std::filesystem::path& data_dir, Body body) {
  TempDir out_dir;
  const auto out_path = out_dir.path() / "stdout";
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(out, STDOUT_FILENO);
  ::close(out);
  qv::log::init_logging(data_dir);
  body();
  qv::log::shutdown_logging();
  dup2(saved, STDOUT_FILENO);
  ::close(saved);
  return read_file(out_path);
}

std::string starting_line_prefix() { return "INFO quorvel: Quorvel starting version=4.1.1 pid=" + std::to_string(getpid()) + "\n"; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(InitLogging, StartRotationAndTheFirstRecord) {
  // At the limit the start moves the file aside. Just below it the start leaves it, but
  // the first record would pass the limit, so the writer moves it aside before writing.
  struct Case {
    std::uint64_t existing;
    bool rotated;
  };
  const Case cases[] = {{5'242'880, true}, {5'242'879, true}, {5'000'000, false}};
  for (const auto& c : cases) {
    TempDir data;
    const auto logs = data.path() / "logs";
    std::filesystem::create_directories(logs);
    write_file(logs / "quorvel.log", std::string(c.existing, 'x'));
    (void)run_session(data.path(), [] {});
    const std::string log = read_file(logs / "quorvel.log");
    const std::string first_new = log.substr(c.rotated ? 0 : c.existing);
    EXPECT_TRUE(contains(first_new.substr(0, first_new.find('\n') + 1), starting_line_prefix())) << c.existing;
    EXPECT_EQ(std::filesystem::exists(logs / "quorvel.1.log"), c.rotated) << c.existing;
    if (c.rotated) {
      EXPECT_EQ(std::filesystem::file_size(logs / "quorvel.1.log"), c.existing);
    }
  }
}

TEST(InitLogging, ConsoleColoursFollowNoColorAndTheFileHasNone) {
  struct Case {
    std::optional<std::string> no_color;
    bool coloured;
  };
  const Case cases[] = {{std::nullopt, true}, {"", true}, {"1", false}};
  for (const auto& c : cases) {
    ScopedEnv env("NO_COLOR", c.no_color);
    TempDir data;
    const std::string console = run_session(data.path(), [] { qv::log::warn("quorvel", "careful", {{"k", "v"}}); });
    const std::string file = read_file(data.path() / "logs" / "quorvel.log");
    EXPECT_EQ(contains(console, "\x1b["), c.coloured) << c.no_color.value_or("(unset)");
    EXPECT_TRUE(contains(console, "careful")) << console;
    EXPECT_TRUE(contains(file, " WARN quorvel: careful k=v\n")) << file;
    EXPECT_FALSE(contains(file, "\x1b"));
  }
}

TEST(InitLogging, AFolderThatCannotBeWrittenLogsToStandardOutputOnly) {
  ScopedEnv plain("NO_COLOR", "1");
  TempDir data;
  write_file(data.path() / "plain-file", "");
  std::vector<std::filesystem::path> dirs = {data.path() / "plain-file" / "data"};
  if (geteuid() != 0) {  // root writes through permissions
    const auto read_only = data.path() / "read-only";
    std::filesystem::create_directory(read_only);
    chmod(read_only.c_str(), 0555);
    dirs.push_back(read_only);
  }
  for (const auto& dir : dirs) {
    const std::string console = run_session(dir, [] { qv::log::info("quorvel", "still here"); });
    EXPECT_TRUE(contains(console, starting_line_prefix())) << dir;
    EXPECT_TRUE(contains(console, "still here")) << dir;
    EXPECT_FALSE(std::filesystem::exists(dir / "logs" / "quorvel.log")) << dir;
  }
}

TEST(InitLogging, FilterComesFromTheEnvironmentWhenValid) {
  struct Case {
    std::optional<std::string> filter;
    bool window_info;
    bool engine_debug;
  };
  const Case cases[] = {
      {std::nullopt, false, false},
      {"info,quorvel_engine=loud", false, false},  // invalid: the default
      {"debug", true, true},
      {"info,quorvel_engine=debug", true, true},  // a valid filter replaces the default entirely
  };
  for (const auto& c : cases) {
    ScopedEnv env("QUORVEL_LOG", c.filter);
    TempDir data;
    (void)run_session(data.path(), [] {
      qv::log::info("quorvel::window", "window shown");
      qv::log::warn("quorvel::window", "window gone");
      qv::log::debug("quorvel_engine::golive", "plan built");
    });
    const std::string file = read_file(data.path() / "logs" / "quorvel.log");
    const std::string label = c.filter.value_or("(unset)");
    EXPECT_EQ(contains(file, "window shown"), c.window_info) << label;
    EXPECT_TRUE(contains(file, "window gone")) << label;
    EXPECT_EQ(contains(file, "plan built"), c.engine_debug) << label;
  }
}

TEST(InitLogging, FlushWritesOutWhatTheFileWriterHolds) {
  TempDir data;
  (void)run_session(data.path(), [&] {
    for (int i = 0; i < 200; ++i) qv::log::info("quorvel", "line", {{"i", i}});
    qv::log::flush_log_writer();
    const std::string file = read_file(data.path() / "logs" / "quorvel.log");
    EXPECT_TRUE(contains(file, "line i=199\n"));
  });
  qv::log::flush_log_writer();  // no writer any more: returns at once
}

TEST(InitLogging, RecordsFromManyThreadsArriveWholeAndOnePerLine) {
  TempDir data;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  (void)run_session(data.path(), [] {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t] {
        for (int i = 0; i < kEach; ++i) qv::log::info("quorvel", "tick", {{"thread", t}, {"i", i}});
      });
    }
    for (auto& th : threads) th.join();
  });
  const std::string file = read_file(data.path() / "logs" / "quorvel.log");
  std::size_t ticks = 0;
  std::size_t start = 0;
  while (start < file.size()) {
    const auto end = file.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = file.substr(start, end - start);
    if (contains(line, " tick ")) {
      ++ticks;
      EXPECT_TRUE(contains(line, "INFO quorvel: tick thread=")) << line;
    }
    start = end + 1;
  }
  EXPECT_EQ(ticks, static_cast<std::size_t>(kThreads * kEach));
}

}  // namespace
