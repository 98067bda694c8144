#include <gtest/gtest.h>

#include <string>

#include "import_fixture.hpp"
#include "qv/store/imports/tool_import_ops.hpp"

namespace qv::store {
namespace {

using test::ImportTest;

class PointsImportTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // Twitch viewers 1 (alice, id u1) with no balance, 2 (bob) with 300, 3 (carol, id u3) with 0,
    // 4 (dave) known by login only; YouTube viewer 5 (Erin) who chatted.
    exec(R"sql(
      INSERT INTO viewers(id) VALUES (1), (2), (3), (4), (5);
      INSERT INTO viewer_identities(platform, user_id, viewer_id, login, display_name, first_seen, last_seen) VALUES
        ('twitch', 'u1', 1, 'Alice', 'Alice', 1, 10),
        ('twitch', 'u2', 2, 'bob', 'bob', 1, 11),
        ('twitch', 'u3', 3, 'carol', 'carol', 1, 12),
        ('twitch', 'u4', 4, 'dave', 'dave', 1, 13),
        ('youtube', 'UCerin', 5, 'Erin', 'Erin', 1, 14);
      INSERT INTO loyalty_balances(viewer_id, points, updated_at) VALUES (2, 300, 1), (3, 0, 1), (4, 70, 1);
      INSERT INTO pending_points(platform, login, points, source, updated_at) VALUES
        ('twitch', 'Zed', 200, 'streamlabs', 1), ('twitch', 'yan', 40, 'streamlabs', 1);
    )sql");
  }

  Result<ImportSection, StoreError> apply(ToolImport import, bool replace) {
    import.kinds = {ImportKind::Points};
    auto r = apply_tool_import(*db, import, replace);
    if (!r) return fail(r.error());
    return r->sections.at(0);
  }
};

TEST_F(PointsImportTest, RowsAgainstKnownViewersAndWaitingPoints) {
  ToolImport import{.source = ImportSource::Streamlabs, .platform = Platform::Twitch};
  import.points = {
      {" @Alice ", std::nullopt, 500},                // viewer 1 by login, no balance: new
      {"alice", std::nullopt, 9},                     // same login key: listed twice
      {"nobody", std::string("u1"), 8},               // by id u1 = viewer 1 again: same person
      {"bob", std::nullopt, 500},                     // 300 held: clash
      {"carol", std::string(" u3 "), 2500000000000},  // balance 0: new, capped
      {"dave", std::string("u404"), 10},              // has an id nobody has: waits under id:u404
      {"Zed", std::nullopt, 250},                     // 200 waiting: clash
      {"yan", std::nullopt, 40},                      // same points waiting
      {"Nightbot", std::nullopt, 10},                 // a bot
      {"zero", std::nullopt, 0},
      {"minus", std::nullopt, -5},
      {" @ ", std::nullopt, 5},      // no name
      {"newbie", std::nullopt, 15},  // nobody: waits
  };
  auto s = apply(import, /*replace=*/true);
  ASSERT_TRUE(s) << s.error().text();
  EXPECT_EQ(s->found, 13u);
  EXPECT_EQ(s->new_, 2u);
  EXPECT_EQ(s->conflicts, 2u);
  EXPECT_EQ(s->replaced, 2u);
  EXPECT_EQ(s->waiting, 2u);
  EXPECT_EQ(s->skipped, 7u);
  EXPECT_EQ(s->found, s->new_ + s->conflicts + s->waiting + s->needs_match + s->skipped);
  EXPECT_EQ(s->conflict_items, (std::vector<ImportItem>{
                                   {"bob", "Quorvel has 300, Streamlabs has 500."},
                                   {"Zed", "An earlier import is holding 200 for them; Streamlabs has 250."},
                               }));
  EXPECT_EQ(s->skipped_items,
            (std::vector<ImportItem>{
                {"alice", "Streamlabs lists alice twice; the first balance was used."},
                {"nobody", "Quorvel knows nobody and Alice as the same person; Alice's balance was used."},
                {"yan", "Already waiting for them from an earlier import."},
                {"Nightbot", "A chat bot; bots don't earn points in Quorvel."},
                {"zero", "They have 0 points, so there's nothing to bring over."},
                {"minus", "They have 0 points, so there's nothing to bring over."},
                {" @ ", "It has no name."},
            }));
  struct Expect {
    std::string sql;
    std::string value;
  };
  const Expect rows[] = {
      {"SELECT points FROM loyalty_balances WHERE viewer_id = 1", "500"},
      {"SELECT points FROM loyalty_balances WHERE viewer_id = 2", "500"},
      {"SELECT points FROM loyalty_balances WHERE viewer_id = 3", "1000000000000"},
      {"SELECT points FROM loyalty_balances WHERE viewer_id = 4", "70"},
      {"SELECT points || ' ' || user_id FROM pending_points WHERE login = 'id:u404'", "10 u404"},
      {"SELECT points FROM pending_points WHERE login = 'zed'", "250"},
      {"SELECT points || ' ' || needs_match FROM pending_points WHERE login = 'newbie'", "15 0"},
  };
  for (const auto& r : rows) EXPECT_EQ(one(r.sql), r.value) << r.sql;
}

TEST_F(PointsImportTest, KeepLeavesBalancesAndPreviewWritesNothing) {
  ToolImport import{
      .kinds = {ImportKind::Points}, .source = ImportSource::StreamElements, .platform = Platform::Twitch};
  import.points = {{"bob", std::nullopt, 500}, {"Zed", std::nullopt, 250}, { "newbie", std::nullopt, 15 }};
  auto preview = preview_tool_import(*db, import);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->sections.at(0).conflicts, 2u);
  EXPECT_EQ(one("SELECT COUNT(*) FROM pending_points"), "2");

  auto s = apply(import, /*replace=*/false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->kept, 2u);
  EXPECT_EQ(one("SELECT points FROM loyalty_balances WHERE viewer_id = 2"), "300");
  EXPECT_EQ(one("SELECT points FROM pending_points WHERE login = 'Zed'"), "200");
  EXPECT_EQ(one("SELECT COUNT(*) FROM pending_points"), "3");
}

TEST_F(PointsImportTest, YouTubeWithoutChannelIdNeedsMatch) {
  ToolImport import{.platform = Platform::YouTube};
  import.points = {{"Erin", std::nullopt, 1200}, { "Erin2", std::string("UCerin"), 5 }};
  auto s = apply(import, true);
  ASSERT_TRUE(s) << s.error().text();
  EXPECT_EQ(s->needs_match, 1u);
  EXPECT_EQ(s->new_, 1u);
  ASSERT_EQ(s->needs_match_items.size(), 1u);
  EXPECT_EQ(s->needs_match_items[0].name, "Erin (1,200)");
  EXPECT_EQ(one("SELECT points || ' ' || needs_match FROM pending_points WHERE platform = 'youtube'"), "1200 1");
  EXPECT_EQ(one("SELECT points FROM loyalty_balances WHERE viewer_id = 5"), "5");
}

TEST_F(PointsImportTest, NoPlatformSkipsEveryRow) {
  ToolImport import;
  import.points = {{"bob", std::nullopt, 5}, { "x", std::nullopt, 6 }};
  auto s = apply(import, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->found, 2u);
  EXPECT_EQ(s->skipped, 2u);
  EXPECT_EQ(s->skipped_items.at(1).reason, "Quorvel doesn't know which platform these points belong to.");
  EXPECT_EQ(one("SELECT points FROM loyalty_balances WHERE viewer_id = 2"), "300");
}

}  // namespace
}  // namespace qv::store
