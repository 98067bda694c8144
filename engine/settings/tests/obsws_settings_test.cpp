#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "qv/engine/settings/obsws_settings.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine {
namespace {

using store::test::is_kind;
using ObsWsSettingsTest = store::test::FreshDbTest;

TEST_F(ObsWsSettingsTest, WrittenInOrderAndReadBack) {
  const ObsWsSettings settings{.enabled = true, .port = 4456, .lan = true, .salt = "s", .secret = "t"};
  ASSERT_TRUE(save_obsws_settings(*db_, settings));
  EXPECT_EQ(R"({"enabled":true,"port":4456,"lan":true,"salt":"s","secret":"t"})",
            text("SELECT value FROM settings WHERE key = 'obsws'"));
  auto back = load_obsws_settings(*db_);
  ASSERT_TRUE(back && back->has_value());
  EXPECT_EQ(settings, **back);
}

TEST_F(ObsWsSettingsTest, StoredTextsDecode) {
  auto none = load_obsws_settings(*db_);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_value());

  struct Case {
    const char* value;
    std::optional<ObsWsSettings> want;  // none: StoreError::Json
  };
  const Case cases[] = {
      {"{}", ObsWsSettings{}},
      {R"({"secret":"x","port":1} )" "\n", ObsWsSettings{.port = 1, .secret = "x"}},
      {R"({"port":1,"port":2})", std::nullopt},
      {R"({"port":"1"})", std::nullopt},
      {R"({} x)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    exec("DELETE FROM settings WHERE key = 'obsws'");
    auto r = db_->write_transaction([&](store::Connection& conn) {
      return conn.execute("INSERT INTO settings(key, value, updated_at) VALUES ('obsws', ?1, 1)", {c.value});
    });
    ASSERT_TRUE(r) << r.error().text();
    auto got = load_obsws_settings(*db_);
    if (c.want) {
      ASSERT_TRUE(got && got->has_value()) << (got ? "none" : got.error().text());
      EXPECT_EQ(*c.want, **got);
    } else {
      ASSERT_FALSE(got);
      EXPECT_TRUE(is_kind<StoreError::Json>(got.error())) << got.error().text();
    }
  }
}

}  // namespace
}  // namespace qv::engine
