#pragma once
// A test engine over a fresh data folder and a running runtime, a hand-set clock, a
// secret store that can be made to fail, and small helpers to read and break the store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/engine/keychain/secret_store.hpp"
#include "qv/json/parse.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine::test {

// Secrets in memory; `broken` makes every call fail as a locked keychain would.
class TestSecrets final : public SecretStore {
 public:
  std::string debug() const override { return "test secrets"; }
  Result<std::optional<std::string>, KeychainError> get(std::string_view name) override {
    std::lock_guard lock(mutex_);
    if (broken) return fail(KeychainError::unavailable("the keychain is locked"));
    auto found = entries_.find(std::string(name));
    if (found == entries_.end()) return std::optional<std::string>();
    return std::optional<std::string>(found->second);
  }
  Result<void, KeychainError> set(std::string_view name, std::string_view text) override {
    std::lock_guard lock(mutex_);
    if (broken) return fail(KeychainError::unavailable("the keychain is locked"));
    entries_[std::string(name)] = std::string(text);
    return {};
  }
  Result<void, KeychainError> delete_(std::string_view name) override {
    std::lock_guard lock(mutex_);
    if (broken) return fail(KeychainError::unavailable("the keychain is locked"));
    entries_.erase(std::string(name));
    return {};
  }
  [[nodiscard]] bool has(std::string_view name) {
    std::lock_guard lock(mutex_);
    return entries_.count(std::string(name)) > 0;
  }

  bool broken = false;

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> entries_;
};

class CloudTest : public ::testing::Test {
 protected:
  CloudTest() : runtime_(rt::RuntimeOptions{.workers = 2}) {
    runtime_.start();
    EngineTestOptions options;
    options.secrets = secrets_;
    auto made = Engine::create_for_test(runtime_.executor(), dir_.path(), std::move(options));
    if (!made) ADD_FAILURE() << made.error().text();
    engine_.emplace(std::move(*made));
  }
  ~CloudTest() override {
    engine_->stop_tasks();
    run(engine_->tasks_idle());
    runtime_.stop();
    runtime_.join();
  }

  template <class T>
  T run(boost::asio::awaitable<T> task) {
    return rt::block_on(runtime_.executor(), std::move(task));
  }

  [[nodiscard]] Engine& engine() { return *engine_; }

  // The stored text of a settings row, none without one.
  [[nodiscard]] std::optional<std::string> setting(std::string_view key) {
    auto text = store::read_setting(*engine_->db(), key);
    EXPECT_TRUE(text) << text.error().text();
    return text ? *text : std::nullopt;
  }
  void put_setting(std::string_view key, std::string_view json_text) {
    auto written = store::write_setting_json(*engine_->db(), key, json_text);
    ASSERT_TRUE(written) << written.error().text();
  }
  [[nodiscard]] json::Value setting_value(std::string_view key) {
    auto text = setting(key);
    if (!text) return json::Value();
    auto value = json::parse(*text);
    EXPECT_TRUE(value);
    return value ? *value : json::Value();
  }
  void execute(std::string_view sql) {
    auto done = engine_->db()->write_transaction(
        [&](store::Connection& c) -> Result<std::uint64_t, StoreError> { return c.execute(sql); });
    ASSERT_TRUE(done) << done.error().text();
  }
  // Every later settings read and write fails.
  void break_settings_table() { execute("DROP TABLE settings"); }

  rt::Runtime runtime_;
  testkit::TempDir dir_;
  ManualClock clock_;
  std::shared_ptr<TestSecrets> secrets_ = std::make_shared<TestSecrets>();
  std::optional<Engine> engine_;
};

}  // namespace qv::engine::test
