// The chat games' settings check and the timer message check.
#include "qv/core/engage/modules_check.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace qv::engage {
namespace {

using bot::ModulesConfig;

TEST(ModulesConfigCheck, BoundsOrderAndTemplate) {
  const std::string roulette =
      "roulette: the smallest bet is at least 1 and no more than the biggest (up to 1,000,000,000).";
  const std::string max_bet = "duel.max_bet: between 1 and 1,000,000,000.";
  const std::string accept = "duel.accept_s: between 10 and 300 seconds.";
  const std::string length = "shoutout.template: write 1 to 300 characters.";
  const std::string unclosed = templates::parse_template("Go {target").error().message();
  struct Case {
    const char* what;
    std::function<void(ModulesConfig&)> change;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"defaults", [](ModulesConfig&) {}, std::nullopt},
      {"win 99", [](ModulesConfig& c) { c.roulette.win_percent = 99; }, std::nullopt},
      {"win 100", [](ModulesConfig& c) { c.roulette.win_percent = 100; }, "roulette.win_percent: between 1 and 99."},
      {"win 0", [](ModulesConfig& c) { c.roulette.win_percent = 0; }, "roulette.win_percent: between 1 and 99."},
      {"min bet 0", [](ModulesConfig& c) { c.roulette.min_bet = 0; }, roulette},
      {"min above max",
       [](ModulesConfig& c) {
         c.roulette.min_bet = 50;
         c.roulette.max_bet = 10;
       },
       roulette},
      {"max bet 1e9", [](ModulesConfig& c) { c.roulette.max_bet = 1'000'000'000; }, std::nullopt},
      {"max bet 1e9+1", [](ModulesConfig& c) { c.roulette.max_bet = 1'000'000'001; }, roulette},
      {"duel bet 0", [](ModulesConfig& c) { c.duel.max_bet = 0; }, max_bet},
      {"duel bet negative", [](ModulesConfig& c) { c.duel.max_bet = -3; }, max_bet},
      {"duel bet 1e9+1", [](ModulesConfig& c) { c.duel.max_bet = 1'000'000'001; }, max_bet},
      {"accept 10 and bet 1e9",
       [](ModulesConfig& c) {
         c.duel.accept_s = 10;
         c.duel.max_bet = 1'000'000'000;
       },
       std::nullopt},
      {"accept 300", [](ModulesConfig& c) { c.duel.accept_s = 300; }, std::nullopt},
      {"accept 9", [](ModulesConfig& c) { c.duel.accept_s = 9; }, accept},
      {"accept 301", [](ModulesConfig& c) { c.duel.accept_s = 301; }, accept},
      {"shoutout spaces", [](ModulesConfig& c) { c.shoutout.template_ = "   "; }, length},
      {"shoutout 301", [](ModulesConfig& c) { c.shoutout.template_ = std::string(301, 'x'); }, length},
      {"shoutout 300 padded", [](ModulesConfig& c) { c.shoutout.template_ = " " + std::string(300, 'x') + " "; },
       std::nullopt},
      {"shoutout unclosed", [](ModulesConfig& c) { c.shoutout.template_ = "  Go {target"; },
       "shoutout.template: " + unclosed},
  };
  for (const Case& c : cases) {
    ModulesConfig config;
    c.change(config);
    EXPECT_EQ(check_modules_config(config), c.out) << c.what;
  }
}

TEST(TimerMessage, BlankOrTemplateError) {
  bot::Timer t;
  t.message = " \t ";
  EXPECT_EQ(template_is_valid(t), fail(TimerMessageError{EmptyTimerMessage{}}));
  t.message = "Follow {name";
  const auto r = template_is_valid(t);
  ASSERT_FALSE(r);
  const auto* err = std::get_if<templates::TemplateError>(&r.error());
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->kind, templates::TemplateError::Kind::Unclosed);
  t.message = " Follow {name|upper} ";
  EXPECT_TRUE(template_is_valid(t));
}

}  // namespace
}  // namespace qv::engage
