#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "archive_fixture.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/store/archive/pack_data.hpp"
#include "qv/store/archive/tips_csv.hpp"

namespace qv::store {
namespace {

json::Value parse(const std::string& text) { return json::parse(text).value(); }

TEST(KeepImportedSetting, ByKey) {
  const std::optional<json::Value> mine = parse(R"({"lan_access":false,"crash_reports":true})");
  struct Case {
    std::string row;
    std::optional<json::Value> current;
    bool kept;
    std::string value_after;  // empty: unchanged
  };
  const Case cases[] = {
      {R"({"key":"obs","value":"{\"host\":\"127.0.0.1\",\"port\":4455}"})", mine, true, ""},
      {R"({"key":"obs","value":"{\"host\":\"::1\"}"})", mine, true, ""},
      {R"({"key":"obs","value":"{\"host\":\"localhost\"}"})", mine, true, ""},
      {R"({"key":"obs","value":"{\"host\":\"192.168.1.20\"}"})", mine, false, ""},
      {R"({"key":"obs","value":"{\"host\":\"LOCALHOST\"}"})", mine, false, ""},
      {R"({"key":"obs","value":"not json"})", mine, false, ""},
      {R"({"key":"obs","value":5})", mine, false, ""},
      {R"({"key":"history_upload","value":"[]"})", mine, false, ""},
      {R"({"key":"engine","value":"{\"lan_access\":true,\"launch_at_login\":true,\"theme\":\"dark\"}"})", mine, true,
       R"({"crash_reports":true,"lan_access":false,"theme":"dark"})"},
      {R"({"key":"engine","value":"{\"lan_access\":true,\"theme\":\"dark\"}"})", std::nullopt, true,
       R"({"theme":"dark"})"},
      {R"({"key":"engine","value":"[1]"})", mine, false, ""},
      {R"({"key":"chat","value":"anything"})", mine, true, ""},
      {R"({"value":"no key"})", mine, true, ""},
  };
  for (const auto& c : cases) {
    json::Object row = *parse(c.row).as_object();
    const json::Object before = row;
    EXPECT_EQ(keep_imported_setting(c.current, row), c.kept) << c.row;
    if (c.value_after.empty()) {
      EXPECT_EQ(row, before) << c.row;
    } else {
      EXPECT_EQ(*row.at("value").as_string(), c.value_after) << c.row;
    }
  }
}

class PackDataDb : public test::ArchiveTest {};

TEST_F(PackDataDb, DumpMapsEveryStorageClass) {
  exec("INSERT INTO counters (name, value) VALUES ('deaths', 3), ('inf', 9e999), ('blob', X'00'), ('half', 0.5)");
  auto rows = db_->read_connection([](Connection& c) { return dump_table(c, "counters"); });
  ASSERT_TRUE(rows) << rows.error().text();
  json::Array array(rows->begin(), rows->end());
  EXPECT_EQ(json::write_compact(json::Value(std::move(array))),
            R"([{"name":"deaths","value":3},{"name":"inf","value":null},{"name":"blob","value":null},)"
            R"({"name":"half","value":0.5}])");

  auto refused = db_->read_connection([](Connection& c) { return dump_table(c, "accounts"); });
  EXPECT_FALSE(refused);
}

TEST_F(PackDataDb, DumpRefusesTextThatIsNotUtf8) {
  exec("INSERT INTO counters (name, value) VALUES (CAST(X'FF41' AS TEXT), 1)");
  auto rows = db_->read_connection([](Connection& c) { return dump_table(c, "counters"); });
  ASSERT_FALSE(rows);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(rows.error().kind));
}

TEST_F(PackDataDb, CollectDropsHistoryUploadAndOrdersMediaIds) {
  exec("INSERT INTO settings (key, value, updated_at) VALUES ('zeta', '1', 0), ('history_upload', '[]', 0), "
       "('alpha', '2', 0)");
  exec("INSERT INTO media (id, kind, name, mime, bytes, sha256, created_at) VALUES "
       "('B2', 'image', 'b', 'image/png', 1, 'x', 0), ('A1', 'image', 'a', 'image/png', 1, 'x', 0)");
  auto data = db_->read_connection([](Connection& c) { return collect_pack_data(c, true); });
  ASSERT_TRUE(data) << data.error().text();
  ASSERT_EQ(data->tables.size(), kPackTables.size());
  for (std::size_t i = 0; i < kPackTables.size(); ++i) EXPECT_EQ(data->tables[i].name, kPackTables[i]);
  std::vector<std::string> keys;
  for (const auto& row : data->tables[0].rows) keys.push_back(*row.at("key").as_string());
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "history_upload"), 0);
  EXPECT_EQ(data->media_ids, (std::vector<std::string>{"A1", "B2"}));
  EXPECT_EQ(data->tips, std::string(kTipsCsvHeader));
}

}  // namespace
}  // namespace qv::store
