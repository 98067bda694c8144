#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "archive_fixture.hpp"
#include "qv/json/parse.hpp"
#include "qv/store/archive/pack.hpp"
#include "qv/store/archive/tips_csv.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

const std::string kManifest =
    R"({"format":"quorpack","version":1,"app_version":"4.1.1","created_at":1,"counts":{}})";

class PackTest : public test::ArchiveTest {
 protected:
  void add_media(const std::string& id, const std::string& bytes, bool with_file = true) {
    exec("INSERT INTO media (id, kind, name, mime, bytes, sha256, created_at) VALUES ('" + id +
         "', 'image', 'n', 'image/png', 1, 'x', 0)");
    if (with_file) dir_.write("data/media/" + id, bytes);
  }
  // The refusal text of an import, or "" when it got past the checks.
  std::string refusal(const fs::path& pack) {
    auto r = import_pack(*db_, pack);
    if (r) return "";
    if (const auto* p = std::get_if<StoreError::Pack>(&r.error().kind)) return p->message;
    return "";
  }
};

TEST_F(PackTest, EmptyExportHasEveryTableTipsAndManifest) {
  const fs::path dest = dir_ / "backup.quorpack";
  auto manifest = export_pack(*db_, dest, "4.1.1");
  ASSERT_TRUE(manifest) << manifest.error().text();
  EXPECT_FALSE(fs::exists(dir_ / "backup.quorpack.partial"));

  auto reader = zip::Reader::open(dest);
  ASSERT_TRUE(reader);
  ASSERT_EQ(reader->entry_count(), kPackTables.size() + 2);
  for (std::size_t i = 0; i < kPackTables.size(); ++i) {
    EXPECT_EQ(reader->name(i).value(), std::string(kPackTables[i]) + ".json");
    EXPECT_EQ(read_pack_entry(*reader, std::string(kPackTables[i]) + ".json").value(), "[]");
  }
  EXPECT_EQ(reader->name(kPackTables.size()).value(), "tips.csv");
  EXPECT_EQ(read_pack_entry(*reader, "tips.csv").value(), std::string(kTipsCsvHeader));
  EXPECT_EQ(reader->name(kPackTables.size() + 1).value(), "manifest.json");
  auto written = designs::pack::Manifest::read(read_pack_entry(*reader, "manifest.json").value().value());
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, *manifest);
  EXPECT_EQ(written->format, "quorpack");
  EXPECT_EQ(written->version, 1u);
  EXPECT_EQ(written->counts.size(), kPackTables.size() + 1);
  for (const auto& [name, count] : written->counts) EXPECT_EQ(count, json::Value(0)) << name;
  EXPECT_EQ(read_pack_entry(*reader, "nothing.json").value(), std::nullopt);
}

TEST_F(PackTest, ExportIsARealZipWithStoredMediaAndEarliestDate) {
  add_media("M1", std::string(3000, 'a'));
  add_media("GONE", "", false);
  exec("INSERT INTO counters (name, value) VALUES ('deaths', 3)");
  const fs::path dest = dir_ / "data-out";
  auto manifest = export_pack(*db_, dest, "4.1.1");
  ASSERT_TRUE(manifest) << manifest.error().text();
  EXPECT_EQ(manifest->counts.at("media_files"), json::Value(1));
  EXPECT_EQ(manifest->counts.at("media"), json::Value(2));
  EXPECT_EQ(manifest->counts.at("counters"), json::Value(1));
  EXPECT_TRUE(fs::exists(dest));
  EXPECT_FALSE(fs::exists(dir_ / "data-out.quorpack.partial"));

  // Another reader than ours: method and date per entry.
  const fs::path listing = dir_ / "listing.txt";
  const std::string cmd = "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                          "print('\\n'.join('%s %d %s' % (i.filename, i.compress_type, i.date_time[:3]) "
                          "for i in z.infolist())); z.testzip()\" '" +
                          dest.string() + "' > '" + listing.string() + "' 2>&1";
  if (std::system("python3 -c 'import zipfile' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 zipfile";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << dir_.read("listing.txt");
  const std::string text = dir_.read("listing.txt");
  EXPECT_NE(text.find("settings.json 8 (1980, 1, 1)"), std::string::npos) << text;
  EXPECT_NE(text.find("media/M1 0 (1980, 1, 1)"), std::string::npos) << text;
  EXPECT_EQ(text.find("GONE"), std::string::npos) << text;
  EXPECT_NE(text.find("manifest.json 8"), std::string::npos) << text;
}

TEST_F(PackTest, ImportRefusesBeforeWriting) {
  const std::string big(67'108'865, ' ');
  std::vector<std::pair<std::string, std::string>> many;
  for (int i = 0; i < 20000; ++i) many.emplace_back("f" + std::to_string(i), "");
  many.emplace_back("manifest.json", kManifest);

  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // empty: a text file
    std::string text;
  };
  const std::string not_pack = "That file isn't a .quorpack.";
  const Case cases[] = {
      {"text.quorpack", {}, not_pack},
      {"nomanifest.quorpack", {{"settings.json", "[]"}}, not_pack},
      {"caps.quorpack", {{"manifest.json", R"({"format":"QUORPACK","version":1,"app_version":"","created_at":1,"counts":{}})"}}, not_pack},
      {"design.quorpack", {{"manifest.json", R"({"format":"quordesign","version":1,"app_version":"","created_at":1,"counts":{}})"}}, not_pack},
      {"v2.quorpack", {{"manifest.json", R"({"format":"quorpack","version":2,"app_version":"","created_at":1,"counts":{}})"}},
       "This pack was made by a newer Quorvel (pack version 2). Update Quorvel, then import it."},
      {"nocreated.quorpack", {{"manifest.json", R"({"format":"quorpack","version":1,"app_version":"","counts":{}})"}},
       "The pack is damaged: its manifest can't be read"},
      {"minus.quorpack", {{"manifest.json", R"({"format":"quorpack","version":-1,"app_version":"","created_at":1,"counts":{}})"}},
       "The pack is damaged: its manifest can't be read"},
      {"goals.quorpack", {{"manifest.json", kManifest}, {"goals.json", R"({"rows":[]})"}},
       "The pack is damaged: goals.json can't be read"},
      {"big.quorpack", {{"manifest.json", kManifest}, {"settings.json", big}},
       "\"settings.json\" in the pack is over the 64 MB limit for one file."},
      {"many.quorpack", many, "The pack has more than 20000 files."},
      {"unsafe.quorpack", {{"manifest.json", kManifest}, {"media/../../x", "x"}},
       "The pack has an unsafe file name: media/../../x"},
      {"dot.quorpack", {{"manifest.json", kManifest}, {"media/a.png", "x"}},
       "The pack has an unsafe file name: media/a.png"},
  };
  exec("INSERT INTO counters (name, value) VALUES ('kept', 1)");
  for (const auto& c : cases) {
    const fs::path pack = c.entries.empty() ? dir_.write(c.name, "hello") : make_zip(c.name, c.entries, zip::Method::Store);
    EXPECT_EQ(refusal(pack), c.text) << c.name;
  }
  EXPECT_FALSE(fs::exists(dir_ / "data" / "media" / "x"));
  EXPECT_FALSE(fs::exists(dir_ / "data" / "x"));
  // Nothing was imported, no backup was taken and no work folder is left.
  EXPECT_EQ(db_->read_connection([](Connection& c) { return c.query_rows("SELECT name FROM counters"); })->size(), 1u);
  EXPECT_TRUE(!fs::exists(dir_ / "data" / "tmp") || fs::is_empty(dir_ / "data" / "tmp"));
}

TEST_F(PackTest, ImportAcceptsWhatTheChecksAllow) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  const Case cases[] = {
      {"v0", {{"manifest.json", R"({"format":"quorpack","version":0,"app_version":"","created_at":1,"counts":{"a":"x"},"note":1})"}}},
      {"array", {{"manifest.json", R"(["quorpack",1,"4.1.1",5,{}])"}}},
      {"noquotes", {{"manifest.json", kManifest}, {"goals.json", "[]"}}},
      {"exact", {{"manifest.json", kManifest}, {"media/abcDEF123", "img"}}},
  };
  for (const auto& c : cases) {
    auto r = import_pack(*db_, make_zip(c.name, c.entries));
    EXPECT_TRUE(r) << c.name << ": " << r.error().text();
  }
  EXPECT_TRUE(!fs::exists(dir_ / "data" / "tmp") || fs::is_empty(dir_ / "data" / "tmp"));
}

TEST_F(PackTest, RoundTripIntoAnotherInstallation) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0');
  add_media("M1", png);
  add_media("NOTPIC", "plain text");
  exec("INSERT INTO counters (name, value) VALUES ('deaths', 3)");
  exec(R"(INSERT INTO settings (key, value, updated_at) VALUES
       ('history_upload', '[]', 0),
       ('obs', '{"host":"192.168.1.5","port":4455}', 0),
       ('engine', '{"lan_access":true,"theme":"dark"}', 0))");
  const fs::path pack = dir_ / "move.quorpack";
  ASSERT_TRUE(export_pack(*db_, pack, "4.1.1"));

  auto other = Db::open_and_migrate(dir_ / "other");
  ASSERT_TRUE(other) << other.error().text();
  Db& target = **other;
  ASSERT_TRUE(target.write_transaction([](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("INSERT INTO settings (key, value, updated_at) VALUES ('engine', ?1, 0)", {R"({"lan_access":false})"}));
    return {};
  }));

  auto summary = import_pack(target, pack);
  ASSERT_TRUE(summary) << summary.error().text();
  EXPECT_TRUE(fs::exists(summary->backup_path)) << summary->backup_path;
  EXPECT_EQ(summary->media_files, 1u);
  EXPECT_EQ(summary->counts.at("counters"), json::Value(1));
  EXPECT_EQ(fs::file_size(dir_ / "other" / "media" / "M1"), png.size());
  EXPECT_FALSE(fs::exists(dir_ / "other" / "media" / "NOTPIC"));
  EXPECT_TRUE(fs::is_empty(dir_ / "other" / "tmp"));

  auto settings = target.read_connection([](Connection& c) { return c.query_rows("SELECT key, value FROM settings ORDER BY key"); });
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->size(), 1u);  // obs pointed elsewhere, history_upload stays behind
  EXPECT_EQ((*settings)[0].text(1).value(), R"({"lan_access":false,"theme":"dark"})");
  auto counters = target.read_connection([](Connection& c) { return c.query_rows("SELECT value FROM counters"); });
  ASSERT_TRUE(counters);
  ASSERT_EQ(counters->size(), 1u);
  EXPECT_EQ((*counters)[0].int64(0).value(), 3);
}

TEST_F(PackTest, MissingFileIsAnIoError) {
  auto r = import_pack(*db_, dir_ / "absent.quorpack");
  ASSERT_FALSE(r);
  EXPECT_TRUE(std::holds_alternative<StoreError::File>(r.error().kind));
}

TEST_F(PackTest, FingerprintIsStableAndFollowsMediaContent) {
  add_media("B2", "two");
  add_media("A1", "one");
  auto first = data_content_hash(*db_);
  ASSERT_TRUE(first) << first.error().text();
  EXPECT_EQ(first->size(), 64u);
  EXPECT_EQ(data_content_hash(*db_).value(), *first);
  dir_.write("data/media/A1", "ONE");
  const std::string changed = data_content_hash(*db_).value();
  EXPECT_NE(changed, *first);
  fs::remove(dir_ / "data" / "media" / "A1");
  EXPECT_NE(data_content_hash(*db_).value(), changed);
}

}  // namespace
}  // namespace qv::store
