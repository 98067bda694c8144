// The range checks of panic, moments, chat-filter and giveaway-start settings: the
// bounds on both sides, the order of the rules and the exact sentences.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/engage/filter_check.hpp"
#include "qv/core/engage/giveaway_check.hpp"
#include "qv/core/engage/moments_check.hpp"
#include "qv/core/engage/panic_plan.hpp"

namespace qv::engage {
namespace {

template <class Config>
struct Case {
  const char* what;
  std::function<void(Config&)> change;
  std::optional<std::string> expected;
};

template <class Config, class Check>
void run(const std::vector<Case<Config>>& cases, Check check) {
  for (const auto& c : cases) {
    Config config;
    c.change(config);
    EXPECT_EQ(check(config), c.expected) << c.what;
  }
}

std::string repeat(std::string_view piece, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += piece;
  return s;
}

TEST(PanicConfigCheck, BoundsAndOrder) {
  using C = bot::PanicConfig;
  const std::string slow = "slow_mode_seconds: slow mode is 1 to 120 seconds (0 leaves it alone).";
  const std::string followers = "followers_only_minutes: followers-only can be up to 90 days.";
  const std::string hotkey = "hotkey: a shortcut like Ctrl+Shift+P, up to 40 characters.";
  run<C>({{"defaults", [](C&) {}, std::nullopt},
          {"slow 0", [](C& c) { c.slow_mode_seconds = 0; }, std::nullopt},
          {"slow 120", [](C& c) { c.slow_mode_seconds = 120; }, std::nullopt},
          {"slow 121", [](C& c) { c.slow_mode_seconds = 121; }, slow},
          {"slow before followers",
           [](C& c) {
             c.slow_mode_seconds = 121;
             c.followers_only_minutes = 200'000;
           },
           slow},
          {"followers 129600", [](C& c) { c.followers_only_minutes = 129'600; }, std::nullopt},
          {"followers 129601 while off",
           [](C& c) {
             c.followers_only = false;
             c.followers_only_minutes = 129'601;
           },
           followers},
          {"hotkey 40 wide chars", [](C& c) { c.hotkey = repeat("é", 40); }, std::nullopt},
          {"hotkey 41", [](C& c) { c.hotkey = repeat("a", 41); }, hotkey},
          {"hotkey newline", [](C& c) { c.hotkey = "Ctrl+\nP"; }, hotkey},
          {"hotkey C1 control", [](C& c) { c.hotkey = "Ctrl+\u0085"; }, hotkey},
          {"hotkey empty", [](C& c) { c.hotkey = ""; }, std::nullopt},
          {"hotkey spaces kept untrimmed", [](C& c) { c.hotkey = " " + repeat("a", 40); }, hotkey}},
         check_panic_config);
}

TEST(MomentsConfigCheck, BoundsAndOrder) {
  using C = show::MomentsConfig;
  const std::string gift = "big_gift_value: that number is too big.";
  run<C>({{"defaults", [](C&) {}, std::nullopt},
          {"big_tip 100M", [](C& c) { c.big_tip = 100'000'000; }, std::nullopt},
          {"big_tip 100M+1", [](C& c) { c.big_tip = 100'000'001; }, "big_tip: 0 to 100,000,000."},
          {"big_tip negative", [](C& c) { c.big_tip = -1; }, "big_tip: 0 to 100,000,000."},
          {"gift value 100M+1", [](C& c) { c.big_gift_value = 100'000'001; }, gift},
          {"sub gift 1001", [](C& c) { c.big_sub_gift = 1'001; }, gift},
          {"raid 1000001", [](C& c) { c.raid_viewers = 1'000'001; }, gift},
          {"sound Chime", [](C& c) { c.sound = "Chime"; }, "sound: use chime, coin, bell or none."},
          {"sound none", [](C& c) { c.sound = "none"; }, std::nullopt},
          {"volume 101", [](C& c) { c.volume = 101; }, "volume: 0 to 100."},
          {"spike_factor 1", [](C& c) { c.spike_factor = 1; }, "spike_factor: 2 to 10 times the usual speed."},
          {"spike_factor 11", [](C& c) { c.spike_factor = 11; }, "spike_factor: 2 to 10 times the usual speed."},
          {"spike_factor bounds",
           [](C& c) {
             c.spike_factor = 10;
             c.spike_min = 500;
           },
           std::nullopt},
          {"spike_min 4", [](C& c) { c.spike_min = 4; }, "spike_min: 5 to 500 messages."},
          {"spike_min 501", [](C& c) { c.spike_min = 501; }, "spike_min: 5 to 500 messages."}},
         check_moments_config);
}

TEST(FilterConfigCheck, BoundsAndOrder) {
  using C = bot::FilterConfig;
  const std::string count = "words.list: up to 2,000 words or phrases.";
  const std::string domains = "links.allow_domains: up to 200 domains of up to 253 characters.";
  run<C>({{"defaults", [](C&) {}, std::nullopt},
          {"timeout 0", [](C& c) { c.timeout_seconds = 0; }, "timeout_seconds: must be between 1 second and 14 days."},
          {"timeout 14 days", [](C& c) { c.timeout_seconds = 1'209'600; }, std::nullopt},
          {"timeout 14 days + 1", [](C& c) { c.timeout_seconds = 1'209'601; },
           "timeout_seconds: must be between 1 second and 14 days."},
          {"2000 words", [](C& c) { c.words.list.assign(2000, "w"); }, std::nullopt},
          {"2001 short words, even with a long one",
           [](C& c) {
             c.words.list.assign(2001, "w");
             c.words.list[0] = repeat("x", 101);
           },
           count},
          {"word of 100 wide chars", [](C& c) { c.words.list = {repeat("ß", 100)}; }, std::nullopt},
          {"word of 101 chars", [](C& c) { c.words.list = {repeat("x", 101)}; },
           "words.list: each word or phrase can be up to 100 characters."},
          {"words before domains",
           [](C& c) {
             c.words.list = {repeat("x", 101)};
             c.links.allow_domains.assign(201, "a.b");
           },
           "words.list: each word or phrase can be up to 100 characters."},
          {"201 domains", [](C& c) { c.links.allow_domains.assign(201, "a.b"); }, domains},
          {"domain of 254", [](C& c) { c.links.allow_domains = {repeat("a", 254)}; }, domains},
          {"domain of 253", [](C& c) { c.links.allow_domains = {repeat("a", 253)}; }, std::nullopt},
          {"caps 0 even when off",
           [](C& c) {
             c.caps.enabled = false;
             c.caps.max_percent = 0;
           },
           "caps.max_percent: must be between 1 and 100."},
          {"caps 101", [](C& c) { c.caps.max_percent = 101; }, "caps.max_percent: must be between 1 and 100."},
          {"caps min_length 0", [](C& c) { c.caps.min_length = 0; }, std::nullopt},
          {"caps min_length 501", [](C& c) { c.caps.min_length = 501; }, "caps.min_length: must be 500 or less."},
          {"symbols 0", [](C& c) { c.symbols.max_percent = 0; }, "symbols.max_percent: must be between 1 and 100."},
          {"emotes 0", [](C& c) { c.emotes.max = 0; }, "emotes.max: must be between 1 and 500."},
          {"emotes 501", [](C& c) { c.emotes.max = 501; }, "emotes.max: must be between 1 and 500."}},
         check_filter_config);
}

TEST(GiveawayStartCheck, CleansOrRefuses) {
  const std::string prize_msg = "prize: say what they can win, in 1 to 100 characters.";
  const std::string keyword_msg = "keyword: one word starting with !, like !join.";
  const std::string cost_msg = "cost: must be a whole number from 0 to 1,000,000,000 points.";
  struct Row {
    GiveawayStart in;
    Result<GiveawayStart, std::string> out;
  };
  const Row rows[] = {
      {{"   ", "!join", 0, false}, fail(prize_msg)},
      {{"  " + repeat("a", 50) + "   \t " + repeat("b", 49) + " ", "!join", 0, false},
       GiveawayStart{repeat("a", 50) + " " + repeat("b", 49), "!join", 0, false}},
      {{repeat("a", 101), "!join", 0, false}, fail(prize_msg)},
      {{"A  hat\nand a mug", " !Join ", 5, true}, GiveawayStart{"A hat and a mug", "!join", 5, true}},
      {{"hat", "!", 0, false}, fail(keyword_msg)},
      {{"hat", "!join now", 0, false}, fail(keyword_msg)},
      {{"hat", "join", 0, false}, fail(keyword_msg)},
      {{"hat", "!jo-in_2", 0, false}, GiveawayStart{"hat", "!jo-in_2", 0, false}},
      {{"hat", "!JÖIN", 0, false}, GiveawayStart{"hat", "!jöin", 0, false}},
      {{"hat", "!" + repeat("a", 32), 0, false}, GiveawayStart{"hat", "!" + repeat("a", 32), 0, false}},
      {{"hat", "!" + repeat("a", 33), 0, false}, fail(keyword_msg)},
      {{"hat", "!" + repeat("ö", 17), 0, false}, fail(keyword_msg)},  // 35 bytes
      {{"hat", "!" + repeat("ö", 16), 0, false}, GiveawayStart{"hat", "!" + repeat("ö", 16), 0, false}},
      {{"hat", "!join", 1'000'000'000, false}, GiveawayStart{"hat", "!join", 1'000'000'000, false}},
      {{"hat", "!join", 1'000'000'001, false}, fail(cost_msg)},
      {{"", "bad", 1'000'000'001, false}, fail(prize_msg)},
  };
  for (const Row& r : rows) EXPECT_EQ(check_giveaway_start(r.in), r.out) << r.in.prize << " / " << r.in.keyword;

  EXPECT_EQ(check_giveaway(" Hat ", "!JOIN", 1500, true), (GiveawayDraft{"Hat", "!join", 1500, true}));
  EXPECT_EQ(check_giveaway("Hat", "!join", 1'000'000'001, true), fail(cost_msg));
}

}  // namespace
}  // namespace qv::engage
