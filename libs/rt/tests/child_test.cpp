#include "qv/rt/child.hpp"

#include <csignal>
#include <string>

#include <gtest/gtest.h>

namespace qv::rt {
namespace {

using namespace std::chrono_literals;

ChildOptions sh(std::string script) {
  return ChildOptions{.program = "sh", .args = {"-c", std::move(script)}};
}

TEST(Child, ReportsHowTheChildEnded) {
  struct Case {
    std::string script;
    bool success;
    int code;
    int signal;
  };
  const Case cases[] = {
      {"exit 0", true, 0, 0},
      {"exit 3", false, 3, 0},
      {"kill -9 $$", false, -1, SIGKILL},
  };
  for (const auto& c : cases) {
    auto child = Child::spawn(sh(c.script));
    ASSERT_TRUE(child) << c.script;
    auto status = child->wait();
    ASSERT_TRUE(status) << c.script;
    EXPECT_EQ(status->success(), c.success) << c.script;
    EXPECT_EQ(status->code(), c.code) << c.script;
    EXPECT_EQ(status->signal(), c.signal) << c.script;
  }
}

TEST(Child, AProgramThatIsNotThereFailsToStart) {
  auto child = Child::spawn({.program = "quorvel-no-such-program-here"});
  ASSERT_FALSE(child);
  EXPECT_EQ(child.error(), std::errc::no_such_file_or_directory);
}

TEST(RunChild, FeedsStdinAndKeepsStdoutAndStderrApart) {
  // Larger than a pipe buffer both ways, so feeding and reading must interleave.
  std::string big(1 << 20, 'x');
  big += "end";
  auto r = run_child(sh("cat; echo done >&2"), big, 20s);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->timed_out);
  EXPECT_TRUE(r->status.success());
  EXPECT_EQ(r->out, big);
  EXPECT_EQ(r->err, "done\n");
}

TEST(RunChild, KillsAChildThatOutlivesItsLimit) {
  auto r = run_child(sh("echo started; exec sleep 30"), "", 1s);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->timed_out);
  EXPECT_EQ(r->status.signal(), SIGKILL);
  EXPECT_EQ(r->out, "started\n") << "what came before the limit is kept";
}

TEST(RunChild, AChildThatStopsReadingDoesNotEndUs) {
  auto r = run_child(sh("exit 0"), std::string(1 << 20, 'y'), 20s);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->status.success());
}

TEST(Child, WaitWithADeadlineThenKill) {
  auto child = Child::spawn({.program = "sleep", .args = {"30"}});
  ASSERT_TRUE(child);
  auto early = child->wait_for(20ms);
  ASSERT_TRUE(early);
  EXPECT_FALSE(*early) << "still running at the deadline";
  child->kill();
  auto status = child->wait_for(20s);
  ASSERT_TRUE(status && *status);
  EXPECT_EQ((*status)->signal(), SIGKILL);
  child->kill();  // reaped: nothing happens
}

TEST(Child, DroppingTheHandleKillsAndReapsTheChild) {
  pid_t pid = -1;
  {
    auto child = Child::spawn({.program = "sleep", .args = {"30"}});
    ASSERT_TRUE(child);
    pid = child->pid();
  }
  errno = 0;
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH) << "no process and no zombie is left";
}

TEST(Child, WritingToAChildThatQuitFailsWithBrokenPipe) {
  auto child = Child::spawn({.program = "true", .stdin_mode = Stdio::pipe});
  ASSERT_TRUE(child);
  auto in = child->take_stdin();
  ASSERT_TRUE(in);
  ASSERT_TRUE(child->wait());
  auto w = in->write_all(std::string(1 << 16, 'z'));
  ASSERT_FALSE(w);
  EXPECT_EQ(w.error(), std::errc::broken_pipe);
}

TEST(Child, TheChildGetsDefaultSigpipeHandling) {
  auto child = Child::spawn({.program = "yes", .stdout_mode = Stdio::pipe});
  ASSERT_TRUE(child);
  auto out = child->take_stdout();
  char c;
  ASSERT_TRUE(out->read(&c, 1));
  out->close();
  auto status = child->wait_for(20s);
  ASSERT_TRUE(status && *status);
  EXPECT_EQ((*status)->signal(), SIGPIPE);
}

}  // namespace
}  // namespace qv::rt
