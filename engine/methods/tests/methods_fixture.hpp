#pragma once
// A test engine on a fresh data folder with a running runtime, fake connectors to plug
// in, a recording chat-speech cleanup, and one-line queries on its database.
#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qv/connector/testkit/fake_connector.hpp"
#include "engine_test_support.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/methods/chat_speech_cleanup.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/connection.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine::test {

class RecordingSpeechCleanup : public ChatSpeechCleanup {
 public:
  void stop_user_chat_tts(Platform platform, std::string_view user_id) override {
    add("stop " + std::string(platform_name(platform)) + " " + std::string(user_id));
  }
  boost::asio::awaitable<void> drop_pending_tts_for_user(Platform platform, std::string user_id) override {
    add("drop " + std::string(platform_name(platform)) + " " + user_id);
    co_return;
  }
  [[nodiscard]] std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void add(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

class MethodsTest : public EngineTest {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(make_engine());
  }

  std::shared_ptr<testkit::FakeConnector> connect(Platform platform) {
    auto fake = std::make_shared<testkit::FakeConnector>(platform);
    engine_->set_connector(fake);
    return fake;
  }

  // The first column of the first row; -1 for none or NULL.
  std::int64_t scalar(const std::string& sql) {
    return engine_->db()->read_connection([&](store::Connection& c) -> std::int64_t {
      auto row = c.query_row(sql);
      if (!row || !*row || (*row)->is_null(0)) return -1;
      return (*row)->int64(0).value_or(-1);
    });
  }
  // The first column of the first row as text; "" for none or NULL.
  std::string text(const std::string& sql) {
    return engine_->db()->read_connection([&](store::Connection& c) -> std::string {
      auto row = c.query_row(sql);
      return row && *row && !(*row)->is_null(0) ? (*row)->text(0).value_or("?") : "";
    });
  }
  void exec(const std::string& sql) {
    auto r = engine_->db()->write_transaction([&](store::Connection& c) { return c.execute_batch(sql); });
    ASSERT_TRUE(r) << r.error().text();
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace qv::engine::test
