#include "qv/testkit/temp_dir.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(TempDir, IsFreshAndRemovedWithItsContentEvenWhenReadOnly) {
  fs::path kept;
  {
    qv::testkit::TempDir a;
    qv::testkit::TempDir b;
    EXPECT_NE(a.path(), b.path());
    EXPECT_TRUE(fs::is_directory(a.path()));
    a.write("logs/x.txt", "hello");
    EXPECT_EQ(a.read("logs/x.txt"), "hello");
    fs::permissions(a / "logs", fs::perms::owner_read | fs::perms::owner_exec);
    kept = a.path();
  }
  EXPECT_FALSE(fs::exists(kept));
}
