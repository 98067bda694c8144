#include "qv/store/chat/welcome_settings.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "chat_fixture.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::store {
namespace {

using test::ChatDbTest;

TEST_F(ChatDbTest, WelcomeConfigFromTheSettingsRow) {
  auto none = load_welcome_config(*db_);
  ASSERT_TRUE(none) << none.error().text();
  EXPECT_EQ(*none, bot::WelcomeConfig{});

  bot::WelcomeConfig partial;
  partial.enabled = true;
  partial.returning_days = 7;
  struct Case {
    std::string stored;
    std::optional<bot::WelcomeConfig> config;  // none: a JSON error
  };
  const Case cases[] = {
      {" \n{\"enabled\":true,\"returning_days\":7,\"extra\":[1]}\t ", partial},
      {"{}", bot::WelcomeConfig{}},
      {"{\"enabled\":true} x", std::nullopt},
      {"{\"enabled\":true,\"enabled\":false}", std::nullopt},
      {"{\"returning_days\":-1}", std::nullopt},
      {"[", std::nullopt},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(write_setting_json(*db_, kWelcomeSettingKey, c.stored));
    auto r = load_welcome_config(*db_);
    if (c.config) {
      ASSERT_TRUE(r) << c.stored << ": " << r.error().text();
      EXPECT_EQ(*r, *c.config) << c.stored;
    } else {
      ASSERT_FALSE(r) << c.stored;
      EXPECT_TRUE(std::holds_alternative<StoreError::Json>(r.error().kind)) << c.stored << ": " << r.error().text();
    }
  }
}

}  // namespace
}  // namespace qv::store
