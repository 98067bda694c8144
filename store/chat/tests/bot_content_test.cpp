#include "qv/store/chat/bot_content.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.hpp"

namespace qv::store {
namespace {

bot::Command command(std::string id, std::string name, std::vector<std::string> aliases = {},
                     std::string response = "see you there") {
  bot::Command c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.aliases = std::move(aliases);
  c.response = std::move(response);
  return c;
}

bot::Timer timer(std::string id, std::string message) {
  bot::Timer t;
  t.id = std::move(id);
  t.name = "t";
  t.message = std::move(message);
  t.every_min = 5;
  return t;
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class BotContentTest : public test::ChatDbTest {};

TEST_F(BotContentTest, CommandChecksAndOrder) {
  ASSERT_TRUE(save_command(*db_, command("c1", "!discord")));
  ASSERT_TRUE(save_command(*db_, command("c2", "!socials", {"!discord2"})));
  ASSERT_TRUE(save_command(*db_, command("c1", "!discord", {}, "new reply")));  // own name: no clash
  auto list = commands(*db_).value();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "c1");
  EXPECT_EQ(list[0].response, "new reply");

  const std::string bad_name = "command names start with ! and have no spaces, like !discord";
  struct Case {
    bot::Command c;
    std::optional<std::string> conflict;
  } cases[] = {
      {command("n", "!Discord2"), "'!Discord2' is already used by another command"},
      {command("n", "!x", {"!DISCORD"}), "'!DISCORD' is already used by another command"},
      {command("n", "!É"), std::nullopt},
      {command("m", "!é"), std::nullopt},  // ASCII case only
      {command("s", "!self", {"!self"}), std::nullopt},
      {command("n", "!"), bad_name},
      {command("n", "!" + std::string(33, 'a')), bad_name},
      {command("n", "!ok", {"!has space"}, "  "), bad_name},
      {command("n", "!ok", {}, "   "), "the reply can't be empty"},
  };
  for (const auto& c : cases) {
    auto r = save_command(*db_, c.c);
    if (!c.conflict) {
      EXPECT_TRUE(r) << c.c.name << ": " << r.error().text();
      continue;
    }
    ASSERT_FALSE(r) << c.c.name;
    EXPECT_EQ(r.error(), StoreError(StoreError::Conflict{*c.conflict}));
  }

  // A stored command that doesn't read stops every save.
  exec("UPDATE commands SET command = '{' WHERE id = 'c2'");
  auto blocked = save_command(*db_, command("z", "!zed"));
  ASSERT_FALSE(blocked);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(blocked.error().kind));
  ASSERT_TRUE(delete_command(*db_, "c2"));
  EXPECT_EQ(delete_command(*db_, "c2").error(), StoreError(StoreError::NotFound{"command"}));
}

TEST_F(BotContentTest, TimersAreCheckedAndKeepTheirPlace) {
  auto blank = save_timer(*db_, timer("t1", "   "));
  ASSERT_FALSE(blank);
  EXPECT_EQ(blank.error(), StoreError(StoreError::Conflict{"the reply can't be empty"}));
  ASSERT_TRUE(save_timer(*db_, timer("t1", "follow us")));
  ASSERT_TRUE(save_timer(*db_, timer("t2", "hydrate")));
  ASSERT_TRUE(save_timer(*db_, timer("t1", "follow us!")));
  auto list = timers(*db_).value();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], timer("t1", "follow us!"));
  ASSERT_TRUE(delete_timer(*db_, "t1"));
  EXPECT_EQ(delete_timer(*db_, "t1").error(), StoreError(StoreError::NotFound{"timer"}));

  exec("UPDATE timers SET timer = 'nope' WHERE id = 't2'");
  EXPECT_FALSE(timers(*db_));
}

TEST_F(BotContentTest, QuotesAreTrimmedAndBounded) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  struct Case {
    std::string text;
    std::optional<std::string> stored;
  } cases[] = {
      {repeat(emoji, 400), repeat(emoji, 400)},
      {repeat(emoji, 401), std::nullopt},
      {"  word  ", "word"},
      {"   ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto q = add_quote(*db_, c.text, "mod");
    if (!c.stored) {
      ASSERT_FALSE(q);
      EXPECT_EQ(q.error(), StoreError(StoreError::Conflict{std::string(kQuoteLengthText)}));
      continue;
    }
    ASSERT_TRUE(q) << q.error().text();
    EXPECT_EQ(q->text, *c.stored);
    EXPECT_EQ(quote(*db_, q->id).value(), *q);
  }
}

TEST_F(BotContentTest, QuotePickEditAndDelete) {
  EXPECT_EQ(quote(*db_, std::nullopt).value(), std::nullopt);
  auto q = add_quote(*db_, "first", "ann").value();
  EXPECT_EQ(quote(*db_, std::nullopt).value(), q);

  auto edited = edit_quote(*db_, q.id, " second ").value();
  EXPECT_EQ(edited.text, "second");
  EXPECT_EQ(edited.at, q.at);
  EXPECT_EQ(edited.added_by, "ann");
  EXPECT_EQ(edit_quote(*db_, 999, "x").error(), StoreError(StoreError::NotFound{"quote"}));

  ASSERT_TRUE(delete_quote(*db_, q.id));
  EXPECT_EQ(delete_quote(*db_, q.id).error(), StoreError(StoreError::NotFound{"quote"}));
  EXPECT_EQ(quote(*db_, q.id).value(), std::nullopt);
  EXPECT_GT(add_quote(*db_, "third", "bob").value().id, q.id);  // ids are never reused
}

TEST_F(BotContentTest, CountersStoreAnyValue) {
  EXPECT_EQ(set_counter(*db_, "deaths", std::numeric_limits<std::int64_t>::min()).value(),
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(set_counter(*db_, "deaths", 3).value(), 3);
  EXPECT_EQ(scalar("SELECT value FROM counters WHERE name = 'deaths'"), 3);
  ASSERT_TRUE(delete_counter(*db_, "deaths"));
  ASSERT_TRUE(delete_counter(*db_, "never"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM counters"), 0);
}

TEST(SavedTexts, TheFirstBadTextStopsTheDecoding) {
  const std::string good = json::write_text(command("a", "!a"));
  auto cmds = parse_saved_commands({good, "{not json", good});
  ASSERT_FALSE(cmds);
  const auto* d = std::get_if<StoreError::Damaged>(&cmds.error().kind);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->label, "a saved command");
  EXPECT_EQ(parse_saved_commands({good, good}).value().size(), 2u);

  auto timers_read = parse_saved_timers({"[]"});
  ASSERT_FALSE(timers_read);
  EXPECT_EQ(std::get<StoreError::Damaged>(timers_read.error().kind).label, "a saved timer");
}

}  // namespace
}  // namespace qv::store
