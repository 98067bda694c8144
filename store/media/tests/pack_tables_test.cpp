#include "qv/store/media/pack_tables.hpp"

#include <gtest/gtest.h>

#include "qv/core/designs/design.hpp"
#include "qv/json/parse.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

json::Object obj(std::string_view text) { return *json::parse(text).value().as_object(); }

std::string theme_json(const std::string& id, std::uint32_t schema = 1) {
  designs::Design d;
  d.schema = schema;
  d.id = id;
  d.name = "From doc";
  d.origin.type = designs::OriginType::Import;
  d.content =
      designs::ThemeContent{{designs::Scene{"brb", "Be right back", 1920, 1080, std::nullopt, {}}}, std::nullopt};
  return d.serialize();
}

json::Object design_row(const std::string& id, const std::string& data) {
  json::Object row = obj(R"({"kind":"widget","name":"From row","created_at":1,"updated_at":2,"junk":1})");
  row["id"] = json::Value(id);
  row["data"] = json::Value(data);
  return row;
}

class PackTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  std::string rows(const std::string& sql) {
    return db_->read_connection([&](Connection& c) -> std::string {
      std::string out;
      auto list = c.query_rows(sql).value();
      for (const auto& r : list) out += r.text(0).value_or("?") + ";";
      return out;
    });
  }
  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

TEST_F(PackTablesTest, RowsFollowEachTablesRule) {
  const std::string digest(64, 'b');
  std::map<std::string, MediaFacts> media{{"m1", MediaFacts{MediaKind::Sound, "audio/ogg", 9, digest}}};
  std::vector<PackTable> tables{
      {"media",
       {obj(R"({"id":"m1","kind":"image","name":"a","mime":"image/png","bytes":1,"sha256":"x","created_at":1})"),
        obj(R"({"id":"m2","kind":"image","name":"b","mime":"image/png","bytes":1,"sha256":"x","created_at":1})")}},
      {"designs",
       {design_row("good", theme_json("good")), design_row("other", theme_json("good")),
        design_row("newer", theme_json("newer", 4)), design_row("bad", "{")}},
      {"imported_tips",
       {obj(R"({"source":"s","source_id":"1","occurred_at":1,"name":"n","amount_minor":5,"currency":"USD","provider":"p","imported_at":1})"),
        obj(R"({"source":"s","source_id":"2","occurred_at":1,"name":"n","amount_minor":-1,"currency":"USD","provider":"p","imported_at":1})"),
        obj(R"({"source":"s","source_id":"3","occurred_at":1,"name":"n","amount_minor":5.5,"currency":"USD","provider":"p","imported_at":1})")}},
      {"pending_points",
       {obj(R"({"platform":"twitch","login":"a","points":0,"source":"s","updated_at":1})"),
        obj(R"({"platform":"twitch","login":"b","points":1000000000000,"source":"s","updated_at":1})"),
        obj(R"({"platform":"twitch","login":"c","points":1000000000001,"source":"s","updated_at":1})")}},
      {"viewers", {obj(R"({"id":7,"note":"hi"})")}},
      {"loyalty_balances",
       {obj(R"({"viewer_id":7,"points":10,"updated_at":1})"), obj(R"({"viewer_id":8,"points":10,"updated_at":1})"),
        obj(R"({"viewer_id":"7","points":10,"updated_at":1})")}},
      {"settings",
       {obj(R"({"key":"obs","value":{"host":"localhost","on":true},"updated_at":1,"extra":2})"),
        obj(R"({"nothing":"known"})")}},
      {"no_such_table", {obj(R"({"a":1})")}},
      {"settings; DROP TABLE media", {obj(R"({"key":"x"})")}},
  };
  json::Object counts;
  auto r = import_pack_tables(*db_, tables, media, counts);
  ASSERT_TRUE(r) << r.error().text();

  EXPECT_EQ(rows("SELECT id || kind || mime || bytes || sha256 FROM media"), "m1soundaudio/ogg9" + digest + ";");
  EXPECT_EQ(rows("SELECT id || kind || name FROM designs"), "goodthemeFrom doc;");
  EXPECT_EQ(rows("SELECT data FROM designs"), theme_json("good") + ";");
  EXPECT_EQ(rows("SELECT source_id FROM imported_tips"), "1;");
  EXPECT_EQ(rows("SELECT login FROM pending_points"), "b;");
  EXPECT_EQ(rows("SELECT viewer_id || ':' || points FROM loyalty_balances"), "7:10;");
  EXPECT_EQ(rows("SELECT key || value FROM settings WHERE key = 'obs'"), R"(obs{"host":"localhost","on":true};)");
  EXPECT_EQ(counts, obj(R"({"media":2,"designs":4,"imported_tips":3,"pending_points":3,"viewers":1,
                           "loyalty_balances":3,"settings":2,"no_such_table":1,"settings; DROP TABLE media":1})"));
}

TEST_F(PackTablesTest, AFailingRowUndoesTheWholeImport) {
  std::vector<PackTable> tables{
      {"counters", {obj(R"({"name":"deaths","value":3})")}},
      {"quotes", {obj(R"({"id":1,"text":"hi"})")}},  // added_by and at are required
  };
  json::Object counts;
  auto r = import_pack_tables(*db_, tables, {}, counts);
  ASSERT_FALSE(r);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(r.error().kind));
  EXPECT_EQ(rows("SELECT name FROM counters"), "");
  EXPECT_TRUE(counts.empty());

  // Rows replace the stored row of the same key; values bind by their JSON type.
  tables = {
      {"counters", {obj(R"({"name":"deaths","value":true})"), obj(R"({"name":"big","value":18446744073709551615})")}}};
  ASSERT_TRUE(import_pack_tables(*db_, tables, {}, counts));
  EXPECT_EQ(rows("SELECT name || '=' || typeof(value) || ':' || value FROM counters ORDER BY name"),
            "big=real:1.84467440737096e+19;deaths=integer:1;");
}

}  // namespace
}  // namespace qv::store
