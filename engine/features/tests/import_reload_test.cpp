#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "feature_test.hpp"
#include "qv/engine/features/import_reload.hpp"
#include "qv/log/capture.hpp"

namespace qv::engine {
namespace {

using Steps = std::vector<std::string>;

boost::asio::awaitable<void> note(std::shared_ptr<Steps> steps, std::string what, ConfigLock* lock) {
  steps->push_back(what + (lock->is_locked() ? " (locked)" : " (free)"));
  co_return;
}

boost::asio::awaitable<Result<std::vector<bot::AutoReply>, EngineError>> listed(bool ok) {
  if (!ok) co_return fail(EngineError(EngineError::Internal{"boom"}));
  co_return std::vector<bot::AutoReply>(2);
}

class ImportReloadTest : public test::FeatureTest {
 protected:
  ImportReloadSteps steps(bool list_ok = true) {
    ImportReloadSteps s;
    auto log = steps_;
    ConfigLock* lock = &lock_;
    s.load = [log]() -> Result<std::function<void()>, StoreError> {
      return std::function<void()>([log] { log->push_back("install"); });
    };
    s.save_design = [log, lock] { return note(log, "design", lock); };
    s.list_autoreplies = [list_ok] { return listed(list_ok); };
    s.compile_auto_replies = [log](std::vector<bot::AutoReply> rules) {
      log->push_back("compile " + std::to_string(rules.size()));
    };
    s.refresh_links = [log, lock] { return note(log, "links", lock); };
    return s;
  }
  ConfigLock lock_;
  std::shared_ptr<Steps> steps_ = std::make_shared<Steps>();
};

TEST_F(ImportReloadTest, ReloadsThenRefreshesUnderTheConfigurationLock) {
  auto r = run(apply_import(lock_, steps()));
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ((Steps{"install", "design (locked)", "compile 2", "links (locked)"}), *steps_);
  EXPECT_FALSE(lock_.is_locked());
}

TEST_F(ImportReloadTest, UnlistableAutoRepliesAreLoggedAndTheRestGoesOn) {
  log::LogCapture logs(log::Level::error);
  auto r = run(apply_import(lock_, steps(false)));
  ASSERT_TRUE(r);
  EXPECT_EQ((Steps{"install", "design (locked)", "links (locked)"}), *steps_);
  const auto logged = logs.with_message("couldn't load auto-replies");
  ASSERT_EQ(1u, logged.size());
  EXPECT_TRUE(logged[0].field("err").has_value());
}

TEST_F(ImportReloadTest, AFailedLoadChangesNothing) {
  auto s = steps();
  s.load = []() -> Result<std::function<void()>, StoreError> {
    return fail(StoreError(StoreError::Sql{1, "no such table: settings"}));
  };
  auto r = run(apply_import(lock_, s));
  ASSERT_FALSE(r);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(r.error().kind));
  EXPECT_TRUE(steps_->empty());
  EXPECT_FALSE(lock_.is_locked());

  s.load = []() -> Result<std::function<void()>, StoreError> { throw std::runtime_error("bad row"); };
  r = run(apply_import(lock_, s));
  ASSERT_FALSE(r);
  EXPECT_TRUE(std::holds_alternative<EngineError::Internal>(r.error().kind));
  EXPECT_TRUE(steps_->empty());
}

}  // namespace
}  // namespace qv::engine
