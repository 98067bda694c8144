#include <gtest/gtest.h>

#include <string>

#include "import_fixture.hpp"
#include "qv/json/read.hpp"
#include "qv/store/imports/tool_import_ops.hpp"

namespace qv::store {
namespace {

using test::ImportTest;

bot::Command command(std::string name, std::vector<std::string> aliases = {}, std::string response = "hi") {
  return bot::Command{
      .name = std::move(name), .aliases = std::move(aliases), .response = std::move(response), .enabled = true};
}

class CommandsImportTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    exec(R"sql(INSERT INTO commands(id, command) VALUES ('links-id', '{"id":"links-id","name":"!links",)sql"
         R"sql("aliases":["!discord"],"response":"old","roles":"everyone","cooldown_s":0,"user_cooldown_s":0,)sql"
         R"sql("platforms":["kick"],"enabled":true}');)sql"
         R"sql(INSERT INTO timers(id, timer) VALUES ('hyd-id', '{"id":"hyd-id","name":"Hydrate","message":"old",)sql"
         R"sql("every_min":5,"min_chat_lines":0,"platforms":["twitch"],"enabled":true}');)sql");
  }

  bot::Command stored_command(const std::string& id) {
    auto c = json::read_text<bot::Command>(one("SELECT command FROM commands WHERE id = '" + id + "'"));
    EXPECT_TRUE(c) << c.error().text();
    return c ? *c : bot::Command{};
  }
};

TEST_F(CommandsImportTest, CommandsMatchFilterAndCheck) {
  ToolImport import{.kinds = {ImportKind::Commands}, .source = ImportSource::StreamElements};
  import.commands = {
      command("!Discord", {}, "new discord"),  // matches !links by its alias
      command("!discord"),                     // listed twice
      command("!shout", {"!SHOUT", "!so", "!so", "!links", "!hug"}),
      command("bad name"),
      command("!empty", {}, "   "),
  };
  auto result = apply_tool_import(*db, import, /*replace=*/true);
  ASSERT_TRUE(result) << result.error().text();
  const ImportSection& s = result->sections.at(0);
  EXPECT_EQ(s.found, 5u);
  EXPECT_EQ(s.new_, 1u);
  EXPECT_EQ(s.conflicts, 1u);
  EXPECT_EQ(s.replaced, 1u);
  EXPECT_EQ(s.conflict_items, (std::vector<ImportItem>{{"!Discord", "You already have !links in Quorvel."}}));
  EXPECT_EQ(s.skipped_items,
            (std::vector<ImportItem>{
                {"!discord", "StreamElements has !discord twice; the first one was used."},
                {"bad name", "Quorvel can't use it: command names start with ! and have no spaces, like !discord."},
                {"!empty", "Quorvel can't use it: the reply can't be empty."},
            }));
  EXPECT_EQ(s.notes, (std::vector<std::string>{"!shout: aliases another command already uses were left off."}));

  bot::Command replaced = stored_command("links-id");
  EXPECT_EQ(replaced.name, "!Discord");
  EXPECT_EQ(replaced.response, "new discord");
  EXPECT_EQ(replaced.platforms, std::vector<Platform>{Platform::Kick});

  std::string new_id = one("SELECT id FROM commands WHERE id <> 'links-id'");
  ASSERT_EQ(new_id.size(), 26u);
  EXPECT_EQ(new_id, one("SELECT lower(id) FROM commands WHERE id <> 'links-id'"));
  // !links is now !Discord's row; the alias no other command uses stays.
  EXPECT_EQ(stored_command(new_id).aliases, (std::vector<std::string>{"!so", "!links", "!hug"}));
}

TEST_F(CommandsImportTest, TimersMatchByTrimmedLowerName) {
  ToolImport import{.kinds = {ImportKind::Timers}, .source = ImportSource::Streamlabs};
  import.timers = {
      bot::Timer{.name = " hydrate ", .message = "Drink!", .every_min = 15},
      bot::Timer{.name = "HYDRATE", .message = "again"},
      bot::Timer{.name = "Blank", .message = "  "},
      bot::Timer{.name = "Follow", .message = "Follow me"},
  };
  auto preview = preview_tool_import(*db, import);
  ASSERT_TRUE(preview);
  auto kept = apply_tool_import(*db, import, /*replace=*/false);
  ASSERT_TRUE(kept) << kept.error().text();
  const ImportSection& s = kept->sections.at(0);
  EXPECT_EQ(static_cast<const diagnostics::ImportSection&>(s), preview->sections.at(0));
  EXPECT_EQ(s.kept, 1u);
  EXPECT_EQ(s.new_, 1u);
  EXPECT_EQ(s.conflict_items, (std::vector<ImportItem>{{" hydrate ", "You already have a timer called Hydrate."}}));
  EXPECT_EQ(s.skipped_items, (std::vector<ImportItem>{
                                 {"HYDRATE", "Streamlabs has a timer called HYDRATE twice; the first one was used."},
                                 {"Blank", "Quorvel can't use it: the reply can't be empty."},
                             }));
  EXPECT_EQ(one("SELECT json_extract(timer, '$.message') FROM timers WHERE id = 'hyd-id'"), "old");

  auto replaced = apply_tool_import(*db, import, /*replace=*/true);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(one("SELECT json_extract(timer, '$.message') || ' ' || json_extract(timer, '$.platforms[0]') FROM "
                "timers WHERE id = 'hyd-id'"),
            "Drink! twitch");
  EXPECT_EQ(one("SELECT COUNT(*) FROM timers"), "2");  // the second apply replaced Follow
}

TEST_F(CommandsImportTest, DamagedStoredRowFailsTheImport) {
  exec("UPDATE commands SET command = '{\"name\":' WHERE id = 'links-id'");
  exec("UPDATE timers SET timer = '[]' WHERE id = 'hyd-id'");
  struct Case {
    ImportKind kind;
    std::string label;
  };
  const Case cases[] = {{ImportKind::Commands, "a saved command"}, {ImportKind::Timers, "a saved timer"}};
  for (const auto& c : cases) {
    ToolImport import{.kinds = {c.kind}};
    auto r = preview_tool_import(*db, import);
    ASSERT_FALSE(r);
    auto* damaged = std::get_if<StoreError::Damaged>(&r.error().kind);
    ASSERT_NE(damaged, nullptr) << r.error().text();
    EXPECT_EQ(damaged->label, c.label);
  }
}

}  // namespace
}  // namespace qv::store
