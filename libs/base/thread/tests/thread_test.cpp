#include "qv/thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

namespace {

TEST(Thread, OsNameIsCutTo15BytesOnACharacterBoundary) {
  struct Case {
    std::string full;
    std::string os;
  };
  const Case cases[] = {
      {"quorvel-log", "quorvel-log"},
      {"quorvel-engine1", "quorvel-engine1"},          // exactly 15
      {"quorvel-replay-save", "quorvel-replay-"},      // longer
      {"quorvel-\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x", "quorvel-\xC3\xA9\xC3\xA9\xC3\xA9"},  // é at byte 15
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(qv::os_thread_name(c.full), c.os) << c.full;
}

TEST(Thread, SpawnedThreadKeepsFullNameAndOsGetsTruncatedOne) {
  std::string seen_full;
  std::string seen_os;
  auto t = qv::spawn_thread("quorvel-replay-save", [&] {
    seen_full = qv::current_thread_name();
    char buf[32] = {};
    pthread_getname_np(pthread_self(), buf, sizeof buf);
    seen_os = buf;
  });
  ASSERT_TRUE(t.joinable());
  t.join();
  EXPECT_EQ(seen_full, "quorvel-replay-save");
  EXPECT_EQ(seen_os, "quorvel-replay-");
}

TEST(Thread, TrySpawnRunsTheFunction) {
  int ran = 0;
  auto t = qv::try_spawn_thread("quorvel-save", [&] { ran = 1; });
  ASSERT_TRUE(t.has_value());
  t->join();
  EXPECT_EQ(ran, 1);
}

}  // namespace
