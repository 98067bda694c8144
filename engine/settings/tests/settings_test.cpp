#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "qv/core/settings/obs_settings.hpp"
#include "qv/engine/settings/golive_settings.hpp"
#include "qv/engine/settings/load_setting.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/engine/settings/save_setting.hpp"
#include "qv/json/value.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine {
namespace {

using settings::ObsSettings;
using store::test::is_kind;

class SettingsTest : public store::test::FreshDbTest {
 protected:
  void put_raw(const std::string& key, const std::string& value_sql) {
    exec("INSERT INTO settings(key, value, updated_at) VALUES ('" + key + "', " + value_sql + ", 5)");
  }
  std::string stored(const std::string& key) { return text("SELECT value FROM settings WHERE key = '" + key + "'"); }
  std::int64_t rows(const std::string& key) { return scalar("SELECT count(*) FROM settings WHERE key = '" + key + "'"); }
};

TEST_F(SettingsTest, LoadSettingDecodesOrReportsWhatIsWrong) {
  enum class Want { Record, Json, Sql };
  struct Case {
    const char* name;
    std::string value_sql;  // as stored, an SQL literal
    Want want;
  };
  const Case cases[] = {
      {"plain", R"('{"host":"h","port":1}')", Want::Record},
      {"whitespace around", "' \t\n\r{\"host\":\"h\",\"port\":1} \n\t\r'", Want::Record},
      {"text after the document", R"('{"host":"h","port":1} x')", Want::Json},
      {"two documents", R"('{"host":"h","port":1}{}')", Want::Json},
      {"empty", "''", Want::Json},
      {"only whitespace", "'  \n'", Want::Json},
      {"not json", "'nope'", Want::Json},
      {"required member missing", R"('{"port":1}')", Want::Json},
      {"wrong member type", R"('{"host":"h","port":"x"}')", Want::Json},
      {"stored as a blob", "X'7B7D'", Want::Sql},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM settings WHERE key = 'obs'");
    put_raw("obs", c.value_sql);
    const std::string before = stored("obs");
    auto r = load_setting<ObsSettings>(*db_, "obs");
    switch (c.want) {
      case Want::Record:
        ASSERT_TRUE(r) << r.error().text();
        ASSERT_TRUE(r->has_value());
        EXPECT_EQ((ObsSettings{"h", 1, std::nullopt}), **r);
        break;
      case Want::Json:
        ASSERT_FALSE(r);
        EXPECT_TRUE(is_kind<StoreError::Json>(r.error())) << r.error().text();
        break;
      case Want::Sql:
        ASSERT_FALSE(r);
        EXPECT_TRUE(is_kind<StoreError::Sql>(r.error())) << r.error().text();
        break;
    }
    EXPECT_EQ(before, stored("obs"));
    EXPECT_EQ(1, rows("obs"));
  }
}

TEST_F(SettingsTest, MissingRowIsNothingAndCreatesNoRow) {
  auto r = load_setting<ObsSettings>(*db_, "obs");
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_FALSE(r->has_value());
  EXPECT_EQ(0, rows("obs"));
}

TEST_F(SettingsTest, GenericValueReadsWhatATypedReadRejects) {
  put_raw("obs", R"('{"port":1}')");
  EXPECT_FALSE(load_setting<ObsSettings>(*db_, "obs"));
  auto v = load_setting<json::Value>(*db_, "obs");
  ASSERT_TRUE(v) << v.error().text();
  EXPECT_TRUE(v->has_value());
}

// Every read takes its own reader turn; round after round of reads all succeed.
TEST_F(SettingsTest, SuccessiveReadsAllSucceed) {
  put_raw("obs", R"('{"host":"h","port":1}')");
  for (int i = 0; i < 9; ++i) {
    auto r = load_setting<ObsSettings>(*db_, "obs");
    ASSERT_TRUE(r && r->has_value()) << i;
  }
}

class SaveSettingTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    rt_.start();
  }
  void TearDown() override {
    rt_.stop();
    rt_.join();
  }
  template <class T>
  Result<void, EngineError> save(const std::string& key, T record) {
    return rt::block_on(rt_.executor(), save_setting(db_, key, std::move(record)));
  }
  rt::Runtime rt_{rt::RuntimeOptions{.workers = 2}};
};

TEST_F(SaveSettingTest, WritesOneRowAndReplacesIt) {
  ASSERT_TRUE(save("obs", ObsSettings{"a", 1, std::nullopt}));
  EXPECT_EQ(R"({"host":"a","port":1})", stored("obs"));
  exec("UPDATE settings SET updated_at = 5 WHERE key = 'obs'");
  ASSERT_TRUE(save("obs", ObsSettings{"b", 2, true}));
  EXPECT_EQ(R"({"host":"b","port":2,"manual":true})", stored("obs"));
  EXPECT_EQ(1, rows("obs"));
  EXPECT_GT(scalar("SELECT updated_at FROM settings WHERE key = 'obs'"), 5);

  // Forgetting the account stores the JSON null, not a missing row.
  ASSERT_TRUE(save("quorvel_account", json::Value()));
  EXPECT_EQ("null", stored("quorvel_account"));
}

TEST_F(SaveSettingTest, FailuresBecomeEngineErrors) {
  exec("DROP TABLE settings");
  auto r = save("obs", ObsSettings{});
  ASSERT_FALSE(r);
  ASSERT_TRUE(std::holds_alternative<EngineError::Store>(r.error().kind));
  EXPECT_TRUE(is_kind<StoreError::Sql>(std::get<EngineError::Store>(r.error().kind).error));

  auto thrown = rt::block_on(rt_.executor(), run_blocking([]() -> Result<int, StoreError> {
                               throw std::runtime_error("boom");
                             }));
  ASSERT_FALSE(thrown);
  const auto* internal = std::get_if<EngineError::Internal>(&thrown.error().kind);
  ASSERT_NE(nullptr, internal);
  EXPECT_NE(std::string::npos, internal->message.find("panicked with message boom")) << internal->message;
}

TEST_F(SaveSettingTest, JobValueComesBack) {
  auto r = rt::block_on(rt_.executor(), run_blocking([]() -> Result<int, StoreError> { return 7; }));
  ASSERT_TRUE(r);
  EXPECT_EQ(7, *r);
}

TEST_F(SettingsTest, GoLiveConfigWritesOnlyWhatIsSet) {
  using namespace golive;
  GoLiveConfig config;
  config.destinations.push_back(DestinationConfig{.id = "bare"});
  DestinationConfig full{.id = "v", .kind = DestinationKind::Custom, .enabled = true};
  full.canvas = Canvas::Vertical;
  full.light = true;
  full.enhanced = true;
  config.destinations.push_back(full);
  config.advanced.per["v"] = DestAdvanced{};

  ASSERT_TRUE(save_golive_config(*db_, config));
  const std::string text = stored("golive");
  const char* const present[] = {
      R"({"destinations":[{"id":"bare","kind":"custom","enabled":false},)",
      R"({"id":"v","kind":"custom","enabled":true,"canvas":"vertical","light":true,"enhanced":true})",
      R"("bind":null)",
      R"("first_to_pause":null)",
      R"("per":{"v":{"server":null,"first_retry_s":1,"max_retry_s":30}})",
  };
  for (const char* p : present) EXPECT_NE(std::string::npos, text.find(p)) << p << "\n" << text;
  for (const char* absent : {"\"quality\"", "\"light\":false", "\"backup\"", "\"simulcast\"", "\"name\""}) {
    EXPECT_EQ(std::string::npos, text.find(absent)) << absent;
  }

  auto back = load_golive_config(*db_);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(2u, back->destinations.size());
  EXPECT_EQ(full, back->destinations[1]);
}

TEST_F(SettingsTest, GoLiveConfigDefaultsWhenNoneIsStored) {
  auto r = load_golive_config(*db_);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(golive::default_golive_config(), *r);

  put_raw("golive", "'{'");
  auto broken = load_golive_config(*db_);
  ASSERT_FALSE(broken);
  EXPECT_TRUE(is_kind<StoreError::Json>(broken.error()));
}

TEST_F(SettingsTest, NonFiniteCutNumbersAreWrittenAsNull) {
  golive::GoLiveConfig config;
  config.cut.camera.x = std::numeric_limits<double>::quiet_NaN();
  config.cut.game.w = std::numeric_limits<double>::infinity();
  ASSERT_TRUE(save_golive_config(*db_, config));
  const std::string text = stored("golive");
  EXPECT_NE(std::string::npos, text.find(R"("camera":{"x":null,)")) << text;
  EXPECT_NE(std::string::npos, text.find(R"("w":null,"h")")) << text;
}

TEST_F(SettingsTest, EmptyGoLiveListsStayEmpty) {
  golive::GoLiveConfig config;
  ASSERT_TRUE(save_golive_config(*db_, config));
  const std::string text = stored("golive");
  EXPECT_EQ(0u, text.find(R"({"destinations":[],)")) << text;
  EXPECT_NE(std::string::npos, text.find(R"("per":{})")) << text;
}

}  // namespace
}  // namespace qv::engine
