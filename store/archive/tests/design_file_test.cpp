#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archive_fixture.hpp"
#include "qv/hex.hpp"
#include "qv/sha256.hpp"
#include "qv/core/designs/design_media.hpp"
#include "qv/store/archive/design_file.hpp"
#include "qv/store/media/media_library.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

std::string manifest(int version = 1) {
  return R"({"format":"quordesign","version":)" + std::to_string(version) +
         R"(,"app_version":"4.1.1","created_at":1,"name":"Molten","kind":"alert","designs":1})";
}

// A theme with one empty scene; `alert` names its alert design.
std::string design(const std::string& id, std::optional<std::string> alert = std::nullopt) {
  designs::Design d;
  d.schema = 1;
  d.id = id;
  d.name = "Neon " + id;
  d.content = designs::ThemeContent{{designs::Scene{"brb", "Be right back", 1920, 1080, std::nullopt, {}}}, std::move(alert)};
  return d.write_pretty();
}

const std::string kHash(64, 'a');

class DesignFileTest : public test::ArchiveTest {
 protected:
  // The refusal's API code, "" for an import that went through, or the store error's text.
  std::string outcome(const std::string& name, const Entries& entries) {
    auto r = read_design_file(*db_, make_zip(name, entries), {});
    if (r) return "";
    if (const auto* e = std::get_if<DesignFileError>(&r.error())) return std::string(e->to_api_error().code);
    return std::get<StoreError>(r.error()).text();
  }
  std::string message(const std::string& name, const Entries& entries) {
    auto r = read_design_file(*db_, make_zip(name, entries), {});
    if (r) return "";
    if (const auto* e = std::get_if<DesignFileError>(&r.error())) return e->text();
    return std::get<StoreError>(r.error()).text();
  }
};

TEST_F(DesignFileTest, EntryNamesAreClassifiedStrictly) {
  struct Case {
    std::string entry;
    std::string code;
  };
  const Case cases[] = {
      {"designs/abcd1234.json", "invalid_design"},  // a design entry, whose "x" does not parse
      {"preview.png", ""},
      {"preview.webp", ""},
      {"folder/", ""},
      {"designs/abcd12345.json", "unsafe_design_file"},
      {"designs/a-b.json", "unsafe_design_file"},
      {"designs/1.JSON", "unsafe_design_file"},
      {"Designs/2.json", "unsafe_design_file"},
      {"designs/2.js", "unsafe_design_file"},
      {"media/" + kHash + ".PNG", "unsafe_design_file"},
      {"media/" + std::string(63, 'a') + "A.png", "unsafe_design_file"},
      {"media/" + kHash + ".svg", "unsafe_design_file"},
      {"media/" + kHash + ".bmp", "unsafe_design_file"},
      {"run.SH", "unsafe_design_file"},
      {"preview.gif", "unsafe_design_file"},
      {"../escape.png", "unsafe_design_file"},
      {"/abs/" + kHash + ".png", "unsafe_design_file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome("c.quordesign", {{"manifest.json", manifest()}, {"designs/1.json", design("d1")}, {c.entry, "x"}}),
              c.code)
        << c.entry;
  }
  EXPECT_EQ(message("long.quordesign", {{"manifest.json", manifest()}, {std::string(100, 'z') + ".exe", "x"}}),
            "The design file has a file Quorvel never imports: \"" + std::string(80, 'z') +
                "\". Design files only carry designs, pictures, sounds and videos.");
}

TEST_F(DesignFileTest, ManifestCountsAndLimits) {
  Entries eleven = {{"manifest.json", manifest()}};
  for (int i = 0; i < 11; ++i) eleven.emplace_back("designs/" + std::to_string(i) + ".json", design("d" + std::to_string(i)));
  Entries too_many = {{"manifest.json", manifest()}, {"designs/1.json", design("d1")}};
  for (int i = 0; i < 299; ++i) too_many.emplace_back("f" + std::to_string(i) + "/", "");
  Entries exactly = too_many;
  exactly.pop_back();

  struct Case {
    std::string name;
    Entries entries;
    std::string text;
  };
  const Case cases[] = {
      {"nomanifest", {{"designs/1.json", design("d1")}}, "That file isn't a .quordesign."},
      {"pack", {{"manifest.json", R"({"format":"quorpack","version":1,"app_version":"","created_at":1,"counts":{}})"}},
       "That file isn't a .quordesign."},
      {"v2", {{"manifest.json", manifest(2)}, {"designs/1.json", design("d1")}},
       "This design file was made by a newer Quorvel (format 2). Update Quorvel, then import it."},
      {"v0", {{"manifest.json", manifest(0)}, {"designs/1.json", design("d1")}}, ""},
      {"empty", {{"manifest.json", manifest()}}, "The design file has no designs in it."},
      {"eleven", eleven, "A design file can hold up to 10 designs."},
      {"301", too_many, "The design file has more than 300 files."},
      {"300", exactly, ""},
      {"schema7", {{"manifest.json", manifest()}, {"designs/1.json", R"({"schema":7,"id":)"}},
       "designs/1.json can't be read: "},
      {"schema7ok", {{"manifest.json", manifest()}, {"designs/1.json", R"({"schema":7,"id":"x"})"}},
       "This design file was made by a newer Quorvel (format 7). Update Quorvel, then import it."},
      {"dup", {{"manifest.json", manifest()}, {"designs/1.json", design("same")}, {"designs/2.json", design("same")}},
       "designs/2.json: two designs in the file share the id \"same\". Export it again from Quorvel."},
      {"bigdoc", {{"manifest.json", manifest()}, {"designs/1.json", std::string(2'097'153, ' ')}},
       "\"designs/1.json\" in the design file is over 2 MB."},
  };
  for (const auto& c : cases) {
    const std::string text = message(c.name + ".quordesign", c.entries);
    if (c.text.ends_with(": ")) {
      EXPECT_TRUE(text.starts_with(c.text)) << c.name << ": " << text;
    } else {
      EXPECT_EQ(text, c.text) << c.name;
    }
  }
}

TEST_F(DesignFileTest, NotAZipAndTooBigUpload) {
  auto r = read_design_file(*db_, dir_.write("plain.quordesign", "hello"), {});
  ASSERT_FALSE(r);
  EXPECT_EQ(std::get<DesignFileError>(r.error()), DesignFileError{DesignFileError::NotADesignFile{}});

  const fs::path huge = dir_ / "huge.quordesign";
  fs::copy_file(make_zip("small.quordesign", {{"manifest.json", manifest()}}), huge);
  fs::resize_file(huge, kDesignFileMaxBytes + 1);
  r = read_design_file(*db_, huge, {});
  ASSERT_FALSE(r);
  EXPECT_EQ(std::get<DesignFileError>(r.error()).text(), "Design files can be up to 100 MB.");
}

TEST_F(DesignFileTest, MediaIsCheckedEvenWhenUnused) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0');
  const std::string text_file = "just some text, not a picture";
  auto hash_of = [](const std::string& bytes) {
    const Sha256Digest d = sha256(bytes);
    return hex_encode(ByteView(d.data(), d.size()));
  };
  struct Case {
    std::string name;
    std::string entry;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"wrongsum", "media/" + kHash + ".png", png, "The design file is damaged: \"media/" + kHash + ".png\" doesn't match its checksum."},
      {"nottype", "media/" + hash_of(text_file) + ".png", text_file,
       "\"media/" + hash_of(text_file) +
           ".png\" isn't a picture, sound or video Quorvel can play (PNG, JPEG, GIF, WebP, MP3, OGG, WAV, WebM or MP4)."},
      {"fine", "media/" + hash_of(png) + ".png", png, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message(c.name + ".quordesign",
                      {{"manifest.json", manifest()}, {"designs/1.json", design("d1")}, {c.entry, c.bytes}}),
              c.text)
        << c.name;
  }
  // Unused media is tested but never stored; the work folder is gone.
  EXPECT_EQ(db_->read_connection([](Connection& c) { return c.query_rows("SELECT id FROM media"); })->size(), 0u);
  EXPECT_TRUE(fs::is_empty(dir_ / "data" / "tmp"));
}

TEST_F(DesignFileTest, ImportStoresDesignsInEntryOrderWithNewIds) {
  const Entries entries = {{"manifest.json", manifest()}, {"designs/b.json", design("second")}, {"designs/a.json", design("first")}};
  auto once = read_design_file(*db_, make_zip("one.quordesign", entries), {});
  ASSERT_TRUE(once) << std::visit([](const auto& e) { return e.text(); }, once.error());
  ASSERT_EQ(once->designs.size(), 2u);
  EXPECT_EQ(once->designs[0].origin.source, "first");
  EXPECT_EQ(once->designs[1].origin.source, "second");
  EXPECT_EQ(once->designs[0].origin.type, designs::OriginType::Import);
  EXPECT_EQ(once->designs[0].origin.from, "Molten");
  EXPECT_NE(once->designs[0].id, "first");
  EXPECT_EQ(once->notes, (std::vector<std::string>{"No pictures or sounds came with it: it uses the art built into Quorvel."}));
  EXPECT_TRUE(once->updated.empty());

  auto twice = read_design_file(*db_, make_zip("two.quordesign", entries), {});
  ASSERT_TRUE(twice);
  EXPECT_NE(twice->designs[0].id, once->designs[0].id);

  // A store install replaces the designs it made before.
  
  auto again = read_design_file(*db_, make_zip("three.quordesign", entries), once->designs);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->designs[0].id, once->designs[0].id);
  EXPECT_EQ(again->updated, (std::vector<std::string>{once->designs[0].id, once->designs[1].id}));
}

TEST_F(DesignFileTest, ThemeAlertDesignIsMappedKeptOrDropped) {
  const Entries entries = {{"manifest.json", manifest()},
                           {"designs/1.json", design("t1", "a1")},
                           {"designs/2.json", design("a1")},
                           {"designs/3.json", design("t2", "builtin.neon")},
                           {"designs/4.json", design("t3", "elsewhere")}};
  auto r = read_design_file(*db_, make_zip("themes.quordesign", entries), {});
  ASSERT_TRUE(r) << std::visit([](const auto& e) { return e.text(); }, r.error());
  auto alert_of = [](const designs::Design& d) { return std::get<designs::ThemeContent>(d.content).alert_design; };
  EXPECT_EQ(alert_of(r->designs[0]), r->designs[1].id);
  EXPECT_EQ(alert_of(r->designs[2]), "builtin.neon");
  EXPECT_EQ(alert_of(r->designs[3]), std::nullopt);
  EXPECT_EQ(r->notes, (std::vector<std::string>{
                          "Neon t3: its alert design wasn't in the file, so it uses your own.",
                          "No pictures or sounds came with it: it uses the art built into Quorvel."}));
}

TEST_F(DesignFileTest, ExportWritesAFileTheReaderTakesBack) {
  auto theme = designs::Design::from_json_bytes(design("t1", "a1")).value();
  theme.built_in = true;
  const auto alert = designs::Design::from_json_bytes(design("a1")).value();
  const fs::path dest = dir_ / "Neon.quordesign";
  auto manifest = write_design_file(*db_, theme, alert, dest, "4.1.1");
  ASSERT_TRUE(manifest) << manifest.error().text();
  EXPECT_EQ(manifest->designs, 2u);
  EXPECT_EQ(manifest->kind, "theme");
  EXPECT_EQ(manifest->name, "Neon t1");
  EXPECT_FALSE(fs::exists(dir_ / "Neon.quordesign.partial"));

  auto reader = zip::Reader::open(dest);
  ASSERT_TRUE(reader);
  ASSERT_EQ(reader->entry_count(), 3u);
  EXPECT_EQ(reader->name(0).value(), "manifest.json");
  EXPECT_EQ(reader->name(1).value(), "designs/1.json");
  EXPECT_EQ(reader->name(2).value(), "designs/2.json");
  auto first = designs::Design::from_json_bytes(reader->read(1, 1 << 20)->bytes).value();
  EXPECT_FALSE(first.built_in);
  EXPECT_EQ(std::get<designs::ThemeContent>(first.content).alert_design, "a1");

  // Without its alert design the theme carries null.
  auto alone = write_design_file(*db_, theme, std::nullopt, dir_ / "alone", "4.1.1");
  ASSERT_TRUE(alone);
  auto alone_reader = zip::Reader::open(dir_ / "alone");
  ASSERT_TRUE(alone_reader);
  auto only = designs::Design::from_json_bytes(alone_reader->read(1, 1 << 20)->bytes).value();
  EXPECT_EQ(std::get<designs::ThemeContent>(only.content).alert_design, std::nullopt);

  auto back = read_design_file(*db_, dest, {});
  ASSERT_TRUE(back) << std::visit([](const auto& e) { return e.text(); }, back.error());
  ASSERT_EQ(back->designs.size(), 2u);
  EXPECT_EQ(std::get<designs::ThemeContent>(back->designs[0].content).alert_design, back->designs[1].id);
}

// An alert design whose one look shows `media` and plays `sound` (media references).
designs::Design alert_with_media(const std::string& media, const std::string& sound) {
  const std::string look =
      R"({"frame":"plate","layout":"above","media":{"kind":"image","ref":")" + media +
      R"("},"media_size":120,"title":"{name} followed",)"
      R"("font":{"family":"Inter","source":"bundled","size":48,"weight":800},)"
      R"("colors":{"text":"#fff","highlight":"#ff5aa5","plate":"#111","accent":"#ff5aa5","outline":"#000"},)"
      R"("plate":true,"shadow":"soft","anim":{"in":"pop","out":"fade","text":"wave","in_ms":400,"out_ms":300},)"
      R"("sound":{"ref":")" + sound + R"(","builtin":"none","volume":80},"duration_ms":5000})";
  const std::string text =
      R"({"schema":1,"id":"a1","name":"Glow","tags":{"style":"bold","motion":"smooth"},"origin":{"type":"scratch"},)"
      R"("kind":"alert","content":{"events":{"follow":{"variations":[{"id":"v1","name":"V","condition":null,"look":)" +
      look + "}]}}}}";
  auto d = designs::Design::from_json_text(text);
  EXPECT_TRUE(d) << text;
  return d ? *d : designs::Design{};
}

TEST_F(DesignFileTest, MediaTravelsWithTheDesignAndIsStoredOnce) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0');
  const Sha256Digest digest = sha256(png);
  const std::string hash = hex_encode(ByteView(digest.data(), digest.size()));
  auto item = add_media(*db_, "glow.png", png, false);
  ASSERT_TRUE(item);
  const std::vector<std::string> own{item->id};

  // Marked with a newer format than it needs: the file carries the format it uses.
  designs::Design glow = alert_with_media(item->id, item->id);
  glow.schema = 3;
  const fs::path dest = dir_ / "Glow.quordesign";
  auto written = write_design_file(*db_, glow, std::nullopt, dest, "4.1.1");
  ASSERT_TRUE(written) << written.error().text();
  const std::string entry = "media/" + hash + ".png";
  ASSERT_EQ(written->files.size(), 1u);
  EXPECT_EQ(written->files.at(entry).sha256, hash);
  EXPECT_EQ(written->files.at(entry).bytes, png.size());

  // The file's design names its media by content, never by this library's id.
  auto reader = zip::Reader::open(dest);
  ASSERT_TRUE(reader);
  ASSERT_EQ(reader->entry_count(), 3u);
  EXPECT_EQ(reader->name(2).value(), entry);
  EXPECT_EQ(reader->read(2, 1 << 20)->bytes, png);
  const auto carried = designs::Design::from_json_bytes(reader->read(1, 1 << 20)->bytes).value();
  EXPECT_EQ(designs::design_media_refs(carried), (std::vector<std::string>{hash}));
  EXPECT_LT(carried.schema, 3u);

  // Back into the same library: the stored media is reused.
  auto same = read_design_file(*db_, dest, {});
  ASSERT_TRUE(same) << std::visit([](const auto& e) { return e.text(); }, same.error());
  EXPECT_EQ(same->media_files, 0u);
  EXPECT_TRUE(same->notes.empty());
  EXPECT_EQ(designs::design_media_refs(same->designs.at(0)), own);

  // Into another installation: the media is stored under a new id the design points at.
  auto other = Db::open_and_migrate(dir_.path() / "other");
  ASSERT_TRUE(other);
  auto fresh = read_design_file(**other, dest, {});
  ASSERT_TRUE(fresh) << std::visit([](const auto& e) { return e.text(); }, fresh.error());
  EXPECT_EQ(fresh->media_files, 1u);
  const auto refs = designs::design_media_refs(fresh->designs.at(0));
  ASSERT_EQ(refs.size(), 1u);
  auto stored = get_media(**other, refs[0]);
  ASSERT_TRUE(stored && *stored);
  EXPECT_EQ((*stored)->item.name, "Glow file");
  std::ifstream in((*stored)->path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), png);
}

TEST_F(DesignFileTest, EveryReferenceMustBeInTheFile) {
  const std::string missing(64, 'b');
  EXPECT_EQ(message("missing.quordesign",
                    {{"manifest.json", manifest()}, {"designs/1.json", alert_with_media(missing, missing).write_pretty()}}),
            "designs/1.json uses a file that isn't in the design file (bbbbbbbbbbbbbbbb…). Export it again from Quorvel.");
}

}  // namespace
}  // namespace qv::store
