#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "import_fixture.hpp"
#include "qv/store/imports/tool_import_ops.hpp"

namespace qv::store {
namespace {

using test::ImportTest;

TipRow tip(std::string id, std::int64_t minor, std::string currency = "usd") {
  return TipRow{.source_id = std::move(id),
                .name = "Ann",
                .currency = std::move(currency),
                .provider = "paypal",
                .message = std::nullopt,
                .occurred_at = 1000,
                .amount_minor = minor};
}

TEST_F(ImportTest, EmptyKindsStillBackUp) {
  ToolImport import{.source = ImportSource::Streamlabs};
  import.not_imported = {{ "Songs", "not supported", 3 }};
  auto preview = preview_tool_import(*db, import);
  ASSERT_TRUE(preview) << preview.error().text();
  EXPECT_TRUE(preview->sections.empty());
  EXPECT_EQ(preview->not_imported, import.not_imported);

  auto result = apply_tool_import(*db, import, true);
  ASSERT_TRUE(result) << result.error().text();
  EXPECT_TRUE(result->sections.empty());
  EXPECT_TRUE(result->replace);
  EXPECT_TRUE(result->backup.ends_with("-before-streamlabs-import")) << result->backup;
  EXPECT_TRUE(std::filesystem::exists(dir / "backups" / (result->backup + ".db")));
}

TEST_F(ImportTest, RejectedRowsAndNotesAreCapped) {
  ToolImport import{.kinds = {ImportKind::Timers, ImportKind::Points}};
  for (int i = 0; i < 150; ++i) import.rejected.push_back({ImportKind::Timers, "t" + std::to_string(i), "bad"});
  import.rejected.push_back({ImportKind::Points, "p", "bad"});
  for (int i = 0; i < 25; ++i) import.kind_notes.push_back({ImportKind::Timers, "note " + std::to_string(i % 24)});
  import.kind_notes.push_back({ImportKind::Timers, "note 0"});

  auto preview = preview_tool_import(*db, import);
  ASSERT_TRUE(preview) << preview.error().text();
  ASSERT_EQ(preview->sections.size(), 2u);
  const auto& timers = preview->sections[0];
  EXPECT_EQ(timers.kind, ImportKind::Timers);
  EXPECT_EQ(timers.found, 150u);
  EXPECT_EQ(timers.skipped, 150u);
  EXPECT_EQ(timers.skipped_items.size(), 100u);
  EXPECT_EQ(timers.skipped_items[99].name, "t99");
  ASSERT_EQ(timers.notes.size(), 20u);
  EXPECT_EQ(timers.notes[19], "note 19");
  EXPECT_EQ(preview->sections[1].found, 1u);
}

TEST_F(ImportTest, TipsAreImportedOnce) {
  ToolImport import{.kinds = {ImportKind::Tips}, .source = ImportSource::StreamElements};
  import.tips = {tip("a", 1250), tip("a", 99), tip("b", 500, "eur")};

  auto preview = preview_tool_import(*db, import);
  ASSERT_TRUE(preview);
  EXPECT_EQ(one("SELECT COUNT(*) FROM imported_tips"), "0");

  auto first = apply_tool_import(*db, import, false);
  ASSERT_TRUE(first) << first.error().text();
  const ImportSection& s = first->sections.at(0);
  EXPECT_EQ(s.found, 3u);
  EXPECT_EQ(s.new_, 2u);
  EXPECT_EQ(s.skipped_items, (std::vector<ImportItem>{{"Ann ($0.99)", "Listed twice; it was kept once."}}));
  EXPECT_EQ(static_cast<const diagnostics::ImportSection&>(s), preview->sections.at(0));
  EXPECT_EQ(one("SELECT currency || ' ' || amount_minor || ' ' || source FROM imported_tips WHERE source_id = 'a'"),
            "usd 1250 streamelements");
  EXPECT_EQ(one("SELECT COALESCE(message, 'NULL') FROM imported_tips WHERE source_id = 'a'"), "NULL");

  auto second = apply_tool_import(*db, import, true);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->sections.at(0).new_, 0u);
  EXPECT_EQ(second->sections.at(0).skipped_items.at(0), (ImportItem{"Ann ($12.50)", "Already imported."}));
  EXPECT_EQ(one("SELECT COUNT(*) FROM imported_tips"), "2");
}

TEST_F(ImportTest, FailedStatementRollsBackEveryKind) {
  ToolImport import{.kinds = {ImportKind::Timers, ImportKind::Tips}};
  import.timers = {bot::Timer {.name = "Hydrate", .message = "Drink water", .every_min = 10 }};
  import.tips = {tip("ok", 100), tip("neg", -5)};

  auto preview = preview_tool_import(*db, import);
  ASSERT_TRUE(preview) << preview.error().text();
  EXPECT_EQ(preview->sections.at(1).new_, 2u);

  auto applied = apply_tool_import(*db, import, true);
  ASSERT_FALSE(applied);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(applied.error().kind)) << applied.error().text();
  EXPECT_EQ(one("SELECT COUNT(*) FROM imported_tips"), "0");
  EXPECT_EQ(one("SELECT COUNT(*) FROM timers"), "0");
  // The backup was taken before the failure and stays.
  EXPECT_FALSE(std::filesystem::is_empty(dir / "backups"));
}

}  // namespace
}  // namespace qv::store
