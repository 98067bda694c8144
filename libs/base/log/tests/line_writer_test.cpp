#include "line_writer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(LineWriter, AFullQueueDropsLinesAndRefusesFlushesWithoutBlocking) {
  std::promise<void> first_taken;
  std::promise<void> release;
  auto released = release.get_future().share();
  std::vector<std::string> written;
  qv::log::detail::LineWriter writer(
      [&](const std::string& line) {
        if (written.empty()) {
          first_taken.set_value();
          released.wait();
        }
        written.push_back(line);
      },
      2);
  ASSERT_TRUE(writer.try_push("a"));
  first_taken.get_future().wait();  // the thread holds "a"; the queue is empty
  EXPECT_TRUE(writer.try_push("b"));
  EXPECT_TRUE(writer.try_push("c"));
  EXPECT_FALSE(writer.try_push("d"));
  EXPECT_FALSE(writer.flush_until(std::chrono::steady_clock::now() + 20ms));
  release.set_value();
  EXPECT_TRUE(writer.flush_until(std::chrono::steady_clock::now() + 10s));
  EXPECT_EQ(written, (std::vector<std::string>{"a", "b", "c"}));
  writer.stop();
  EXPECT_FALSE(writer.try_push("e"));
  EXPECT_FALSE(writer.flush_until(std::chrono::steady_clock::now() + 10s));  // gone: at once
}

TEST(LineWriter, StopWritesOutWhatIsQueued) {
  std::vector<std::string> written;
  {
    qv::log::detail::LineWriter writer([&](const std::string& line) { written.push_back(line); });
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(writer.try_push(std::to_string(i)));
  }
  ASSERT_EQ(written.size(), 100u);
  EXPECT_EQ(written.back(), "99");
}

}  // namespace
