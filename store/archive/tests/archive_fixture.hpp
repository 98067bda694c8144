#pragma once
// A migrated database in a fresh folder, plus small helpers to build archives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qv/store/archive/zip_archive.hpp"
#include "qv/store/db.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store::test {

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path() / "data");
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = std::move(*opened);
  }

  void exec(const std::string& sql) {
    auto r = db_->write_transaction([&](Connection& c) -> Result<void, StoreError> {
      QV_TRY(c.execute_batch(sql));
      return {};
    });
    ASSERT_TRUE(r) << r.error().text() << " in " << sql;
  }

  // A ZIP holding the entries in order.
  std::filesystem::path make_zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries,
                                 zip::Method method = zip::Method::Deflate) {
    const auto path = dir_.path() / name;
    auto writer = zip::Writer::create(path);
    EXPECT_TRUE(writer);
    for (const auto& [entry, bytes] : entries) EXPECT_TRUE(writer->add(entry, bytes, method));
    EXPECT_TRUE(writer->finish());
    return path;
  }

  testkit::TempDir dir_{"quorvel-archive"};
  std::shared_ptr<Db> db_;
};

}  // namespace qv::store::test
