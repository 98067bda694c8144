#include "qv/store/chat/autoreplies.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::store {
namespace {

bot::AutoReply reply(std::string id, std::string text = "hello") {
  bot::AutoReply r;
  r.id = std::move(id);
  r.name = "greeting";
  r.reply = std::move(text);
  return r;
}

class AutoRepliesTest : public test::ChatDbTest {
 protected:
  void save(const bot::AutoReply& r) {
    auto s = save_autoreply(*db_, r);
    ASSERT_TRUE(s) << s.error().text();
  }
  std::vector<std::string> layout() {
    return db_->read_connection([](Connection& c) {
      std::vector<std::string> out;
      auto rows = c.query_rows("SELECT id, position FROM autoreplies ORDER BY position, rowid");
      for (const auto& r : rows.value()) out.push_back(r.text(0).value() + "@" + std::to_string(r.int64(1).value()));
      return out;
    });
  }
};

using Layout = std::vector<std::string>;

TEST_F(AutoRepliesTest, SaveAppendsAndReplacesInPlace) {
  save(reply("a"));
  save(reply("b"));
  save(reply("c"));
  save(reply("b", "changed"));
  EXPECT_EQ(layout(), (Layout{"a@0", "b@1", "c@2"}));
  auto list = autoreplies(*db_).value();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1], reply("b", "changed"));

  auto blank = save_autoreply(*db_, reply("   "));
  ASSERT_FALSE(blank);
  EXPECT_EQ(blank.error(), StoreError(StoreError::Conflict{std::string(kAutoReplyIdText)}));
  save(reply(" d "));
  EXPECT_EQ(layout().back(), " d @3");

  // Equal positions keep the order first stored.
  exec("UPDATE autoreplies SET position = 0");
  EXPECT_EQ(layout(), (Layout{"a@0", "b@0", "c@0", " d @0"}));
}

TEST_F(AutoRepliesTest, DeleteAndReorder) {
  save(reply("a"));
  save(reply("b"));
  save(reply("c"));
  ASSERT_TRUE(delete_autoreply(*db_, "b"));
  EXPECT_EQ(delete_autoreply(*db_, "b").error(), StoreError(StoreError::NotFound{"auto-reply"}));
  EXPECT_EQ(layout(), (Layout{"a@0", "c@2"}));

  struct Case {
    std::vector<std::string> ids;
  } refused[] = {{{"c", "c"}}, {{"c", "a", "a"}}, {{"c"}}, {{"c", "a", "x"}}, {{"C", "A"}}, {{}}};
  for (const auto& c : refused) {
    auto r = reorder_autoreplies(*db_, c.ids);
    ASSERT_FALSE(r) << c.ids.size();
    EXPECT_EQ(r.error(), StoreError(StoreError::Conflict{std::string(kAutoReplyOrderText)}));
    EXPECT_EQ(layout(), (Layout{"a@0", "c@2"}));
  }
  ASSERT_TRUE(reorder_autoreplies(*db_, {"c", "a"}));
  EXPECT_EQ(layout(), (Layout{"c@0", "a@1"}));

  ASSERT_TRUE(delete_autoreply(*db_, "a"));
  ASSERT_TRUE(delete_autoreply(*db_, "c"));
  EXPECT_TRUE(reorder_autoreplies(*db_, {}));
}

TEST_F(AutoRepliesTest, AnUnreadableRowFailsTheList) {
  save(reply("a"));
  exec("UPDATE autoreplies SET rule = '[' WHERE id = 'a'");
  EXPECT_FALSE(autoreplies(*db_));
}

TEST_F(AutoRepliesTest, BanListLoadsSavesAndRefusesBrokenDocuments) {
  auto empty = load_ban_list(*db_).value();
  EXPECT_TRUE(empty.entries.empty());
  EXPECT_FALSE(empty.match_names);

  ASSERT_TRUE(write_setting_json(*db_, kBanListKey,
                                 R"({"entries":[{"platform":"kick","login":"troll","at":5}],"match_names":true})"));
  auto minimal = load_ban_list(*db_).value();
  ASSERT_EQ(minimal.entries.size(), 1u);
  const auto& e = minimal.entries[0];
  EXPECT_EQ(e.login, "troll");
  EXPECT_EQ(e.at, 5);
  EXPECT_FALSE(e.user_id);
  EXPECT_FALSE(e.reason);
  EXPECT_FALSE(e.by);
  EXPECT_TRUE(e.linked.empty());
  EXPECT_EQ(e.display_name, "");
  EXPECT_FALSE(e.everywhere);
  EXPECT_FALSE(e.offline);

  bot::BanList second = minimal;
  second.match_names = false;
  ASSERT_TRUE(save_ban_list(*db_, minimal));
  ASSERT_TRUE(save_ban_list(*db_, second));
  EXPECT_EQ(load_ban_list(*db_).value(), second);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM settings WHERE key = 'ban_list'"), 1);

  for (std::string bad : {R"({"entries":[]})", R"({"entries":[],"match_names":true} x)",
                          R"({"entries":[],"match_names":true,"match_names":false})"}) {
    ASSERT_TRUE(write_setting_json(*db_, kBanListKey, bad));
    auto r = load_ban_list(*db_);
    ASSERT_FALSE(r) << bad;
    EXPECT_TRUE(std::holds_alternative<StoreError::Json>(r.error().kind)) << r.error().text();
    EXPECT_EQ(text("SELECT value FROM settings WHERE key = 'ban_list'"), bad);
  }
}

}  // namespace
}  // namespace qv::store
