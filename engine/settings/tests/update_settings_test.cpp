#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>
#include <gtest/gtest.h>

#include "qv/engine/settings/load_setting.hpp"
#include "qv/engine/settings/update_settings.hpp"
#include "qv/json/read.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine {
namespace {

using settings::EngineSettings;

EngineSettings base_settings() {
  EngineSettings s;
  s.currency = "USD";  // not the machine's locale
  return s;
}

SettingsPatch patch_of(const std::string& text) {
  auto v = json::read_text<json::Value>(text);
  EXPECT_TRUE(v && v->as_object()) << text;
  return v && v->as_object() ? *v->as_object() : SettingsPatch{};
}

std::string invalid_message(const EngineError& e) {
  const auto* invalid = std::get_if<EngineError::Invalid>(&e.kind);
  return invalid ? invalid->message : "not Invalid: " + e.text();
}

TEST(ApplySettingsPatch, MembersAreCheckedAloneInNameOrderThenTogether) {
  struct Case {
    const char* patch;
    const char* error;  // nullptr: success
    void (*change)(EngineSettings&);
  };
  const Case cases[] = {
      {"{}", nullptr, [](EngineSettings&) {}},
      {R"({"theme":"dark","keep_chat_days":7})", nullptr,
       [](EngineSettings& s) {
         s.theme = "dark";
         s.keep_chat_days = 7;
       }},
      {R"({"theme":5})", "theme: must be text.", nullptr},
      {R"({"keep_chat_days":"30"})", "keep_chat_days: must be a whole number.", nullptr},
      {R"({"keep_chat_days":1.5})", "keep_chat_days: must be a whole number.", nullptr},
      {R"({"keep_chat_days":-1})", "keep_chat_days: must be a whole number.", nullptr},
      {R"({"keep_chat_days":4294967296})", "keep_chat_days: must be a whole number.", nullptr},
      {R"({"keep_chat_days":null})", "keep_chat_days: must be a whole number.", nullptr},
      {R"({"bot_enabled":"yes"})", "bot_enabled: must be true or false.", nullptr},
      {R"({"language":null})", "language: must be text.", nullptr},
      // Right type, wrong range: refused by the check of the whole record.
      {R"({"keep_chat_days":0})", "keep_chat_days: keep chat for 1 to 3650 days.", nullptr},
      // The type check of every member comes before the range check.
      {R"({"keep_chat_days":0,"theme":5})", "theme: must be text.", nullptr},
      // The first wrong member in byte order stops the call.
      {R"({"theme":5,"bot_enabled":"x"})", "bot_enabled: must be true or false.", nullptr},
      {R"({"crash_reports":"never","theme":"dark"})", nullptr, [](EngineSettings& s) { s.theme = "dark"; }},
      {R"({"crash_reports":"never"})", nullptr, [](EngineSettings& s) { s.crash_reports = "never"; }},
      {R"({"crash_reports":7,"theme":"dark"})", nullptr, [](EngineSettings& s) { s.theme = "dark"; }},
      {R"({"no_such_setting":1})", nullptr, [](EngineSettings&) {}},
      {R"({"a_unknown":[1],"theme":"dark"})", nullptr, [](EngineSettings& s) { s.theme = "dark"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    auto r = apply_settings_patch(base_settings(), patch_of(c.patch));
    if (c.error != nullptr) {
      ASSERT_FALSE(r);
      EXPECT_EQ(c.error, invalid_message(r.error()));
      continue;
    }
    ASSERT_TRUE(r) << r.error().text();
    EngineSettings want = base_settings();
    c.change(want);
    EXPECT_EQ(want, *r);
  }
}

// The engine's copy behind a plain lock, counting the swaps.
class FakeHolder final : public AppSettingsHolder {
 public:
  explicit FakeHolder(EngineSettings s) : settings_(std::move(s)) {}
  EngineSettings settings() const override {
    std::lock_guard lock(mutex_);
    return settings_;
  }
  void replace_settings(EngineSettings next) override {
    std::lock_guard lock(mutex_);
    settings_ = std::move(next);
    ++replaced_;
  }
  int replaced() const {
    std::lock_guard lock(mutex_);
    return replaced_;
  }

 private:
  mutable std::mutex mutex_;
  EngineSettings settings_;
  int replaced_ = 0;
};

class UpdateSettingsTest : public store::test::FreshDbTest {
 protected:
  void SetUp() override {
    FreshDbTest::SetUp();
    rt_.start();
    ASSERT_TRUE(store::write_setting(*db_, store::kEngineSettingKey, base_settings()));
    exec("UPDATE settings SET updated_at = 5 WHERE key = 'engine'");
  }
  Result<EngineSettings, EngineError> update(const std::string& patch) {
    return rt::block_on(rt_.executor(), update_settings(lock_, db_, holder_, patch_of(patch)));
  }
  EngineSettings stored() {
    auto r = load_setting<EngineSettings>(*db_, store::kEngineSettingKey);
    EXPECT_TRUE(r && r->has_value());
    return r && r->has_value() ? **r : EngineSettings{};
  }
  std::int64_t updated_at() { return scalar("SELECT updated_at FROM settings WHERE key = 'engine'"); }

  rt::Runtime rt_{rt::RuntimeOptions{.workers = 2}};
  ConfigLock lock_;
  FakeHolder holder_{base_settings()};
};

TEST_F(UpdateSettingsTest, SuccessWritesTheRowThenReplacesTheCopy) {
  auto r = update(R"({"theme":"dark"})");
  ASSERT_TRUE(r) << r.error().text();
  EngineSettings want = base_settings();
  want.theme = "dark";
  EXPECT_EQ(want, *r);
  EXPECT_EQ(want, stored());
  EXPECT_EQ(want, holder_.settings());
  EXPECT_FALSE(lock_.is_locked());

  // An empty patch writes the same record again.
  auto again = update("{}");
  ASSERT_TRUE(again) << again.error().text();
  EXPECT_EQ(want, *again);
  EXPECT_NE(5, updated_at());
  EXPECT_EQ(2, holder_.replaced());
}

TEST_F(UpdateSettingsTest, FailuresLeaveRowAndCopyAsTheyWere) {
  struct Case {
    const char* name;
    const char* patch;
    bool break_table;
    bool want_store_error;
  };
  const Case cases[] = {
      {"wrong type", R"({"theme":5})", false, false},
      {"out of range", R"({"keep_chat_days":0})", false, false},
      {"write fails", R"({"theme":"dark"})", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.break_table) exec("CREATE TRIGGER no_write BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no'); END");
    auto r = update(c.patch);
    ASSERT_FALSE(r);
    EXPECT_EQ(c.want_store_error, std::holds_alternative<EngineError::Store>(r.error().kind)) << r.error().text();
    EXPECT_EQ(base_settings(), stored());
    EXPECT_EQ(5, updated_at());
    EXPECT_EQ(base_settings(), holder_.settings());
    EXPECT_EQ(0, holder_.replaced());
    EXPECT_FALSE(lock_.is_locked());
  }
}

TEST_F(UpdateSettingsTest, ConcurrentPatchesApplyOneAfterTheOther) {
  // Both start while the lock is held, so neither can read before the other has written.
  auto held = lock_.try_lock();
  ASSERT_TRUE(held);
  auto first = boost::asio::co_spawn(rt_.executor(), update_settings(lock_, db_, holder_, patch_of(R"({"theme":"dark"})")),
                                     boost::asio::use_future);
  auto second = boost::asio::co_spawn(
      rt_.executor(), update_settings(lock_, db_, holder_, patch_of(R"({"bot_enabled":false})")),
      boost::asio::use_future);
  held->unlock();
  auto a = first.get();
  auto b = second.get();
  ASSERT_TRUE(a) << a.error().text();
  ASSERT_TRUE(b) << b.error().text();

  EngineSettings want = base_settings();
  want.theme = "dark";
  want.bot_enabled = false;
  EXPECT_EQ(want, holder_.settings());
  EXPECT_EQ(want, stored());
}

}  // namespace
}  // namespace qv::engine
