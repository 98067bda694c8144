#include "qv/store/media/media_library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

const std::string kPng("\x89PNG\r\n\x1A\n....", 12);
const std::string kOgg = "OggS....";

TEST(MediaType, SniffsByContentOnly) {
  struct Case {
    std::string bytes;
    std::optional<MediaType> type;
  };
  const Case cases[] = {
      {kPng, MediaType{MediaKind::Image, "image/png"}},
      {"\xFF\xD8\xFF\xE0", MediaType{MediaKind::Image, "image/jpeg"}},
      {"GIF89a", MediaType{MediaKind::Image, "image/gif"}},
      {"GIF88a", std::nullopt},
      {"RIFF....WEBP", MediaType{MediaKind::Image, "image/webp"}},
      {"RIFF....WAVE", MediaType{MediaKind::Sound, "audio/wav"}},
      {"RIFF....AVI ", std::nullopt},
      {"RIFF....WEB", std::nullopt},
      {kOgg, MediaType{MediaKind::Sound, "audio/ogg"}},
      {"ID3", MediaType{MediaKind::Sound, "audio/mpeg"}},
      {"\xFF\xFB", MediaType{MediaKind::Sound, "audio/mpeg"}},
      {"\xFF\xDF", std::nullopt},
      {"\x1A\x45\xDF\xA3", MediaType{MediaKind::Video, "video/webm"}},
      {"....ftyp", MediaType{MediaKind::Video, "video/mp4"}},
      {"\xFF", std::nullopt},
      {"hello, world", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(sniff_media(c.bytes), c.type) << c.bytes;

  for (const char* yes : {"image/png", "image/jpeg", "image/gif", "image/webp", "audio/mpeg", "audio/ogg", "audio/wav",
                          "video/webm", "video/mp4"}) {
    EXPECT_TRUE(is_media_mime(yes)) << yes;
  }
  for (const char* no : {"AUDIO/WAV", "audio/wave", "image/svg+xml", "", "image/png "}) {
    EXPECT_FALSE(is_media_mime(no)) << no;
  }
}

class MediaLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  MediaItem add(std::string_view name, const std::string& bytes, bool keep_speech = false) {
    auto r = add_media(*db_, name, bytes, keep_speech);
    EXPECT_TRUE(r);
    return r ? *r : MediaItem{};
  }
  void exec(const std::string& sql) {
    auto r = db_->write_transaction([&](Connection& c) { return c.execute_batch(sql); });
    ASSERT_TRUE(r) << r.error().text();
  }
  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

TEST_F(MediaLibraryTest, RefusesBeforeTouchingTheDisk) {
  auto sized = [](const std::string& head, std::size_t n) { return head + std::string(n - head.size(), '\0'); };
  struct Case {
    std::string bytes;
    std::optional<std::string> refusal;  // none: accepted
  };
  const Case cases[] = {
      {"", "The file is empty."},
      {"x",
       "That file type isn't supported. Use PNG, JPEG, GIF or WebP for images, MP3, OGG or WAV for sounds, and "
       "WebM or MP4 for videos."},
      {"just some text",
       "That file type isn't supported. Use PNG, JPEG, GIF or WebP for images, MP3, OGG or WAV for "
       "sounds, and WebM or MP4 for videos."},
      {sized(kOgg, 5'242'880), std::nullopt},
      {sized(kOgg, 5'242'881), "Sounds can be up to 5 MB."},
      {sized(kPng, 10'485'761), "Images can be up to 10 MB."},
      {sized("....ftyp", 52'428'801), "Videos can be up to 50 MB."},
  };
  for (const auto& c : cases) {
    auto r = add_media(*db_, "clip.png", c.bytes, false);
    if (!c.refusal) {
      EXPECT_TRUE(r);
      continue;
    }
    ASSERT_FALSE(r);
    ASSERT_TRUE(std::holds_alternative<MediaRefusal>(r.error()));
    EXPECT_EQ(std::get<MediaRefusal>(r.error()).text(), *c.refusal);
  }
  EXPECT_EQ(list_media(*db_).value().size(), 1u);
}

TEST_F(MediaLibraryTest, AddWritesTheFileBeforeTheRow) {
  auto item = add("song.mp3", kPng);
  EXPECT_EQ(item.kind, MediaKind::Image);
  EXPECT_EQ(item.mime, "image/png");
  EXPECT_EQ(item.bytes, kPng.size());
  ASSERT_EQ(item.id.size(), 26u);
  for (char ch : item.id) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch)) || std::islower(ch)) << item.id;
  EXPECT_EQ(dir_.read("media/" + item.id), kPng);
  EXPECT_FALSE(std::filesystem::exists(dir_ / ("media/" + item.id + ".partial")));

  auto got = get_media(*db_, item.id);
  ASSERT_TRUE(got && *got);
  EXPECT_EQ((*got)->item, item);
  EXPECT_EQ((*got)->path, dir_.path() / "media" / item.id);
  EXPECT_EQ(get_media(*db_, "nope").value(), std::nullopt);

  auto facts = inspect_media_file(dir_ / ("media/" + item.id));
  ASSERT_TRUE(facts && *facts);
  EXPECT_EQ((*facts)->sha256.size(), 64u);
  EXPECT_EQ(find_media_by_sha256(*db_, (*facts)->sha256).value(), item.id);

  exec("UPDATE media SET kind = 'picture'");
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(list_media(*db_).error().kind));
}

TEST_F(MediaLibraryTest, NamesAreCleaned) {
  struct Case {
    std::string given;
    bool keep_speech;
    std::string stored;
  };
  const Case cases[] = {
      {"speech.wav", false, "upload speech.wav"},
      {"speech.wav", true, "speech.wav"},
      {std::string(130, 'a'), false, std::string(120, 'a')},
      {"\x01 \x7F \t", false, "file"},
      {"a\tb", false, "ab"},
      {"  padded  ", false, "  padded  "},
      {"", false, "file"},
  };
  for (const auto& c : cases) EXPECT_EQ(add(c.given, kOgg, c.keep_speech).name, c.stored) << c.given;
}

TEST_F(MediaLibraryTest, DeleteRemovesRowThenFile) {
  auto item = add("a.png", kPng);
  ASSERT_TRUE(delete_media(*db_, item.id));
  EXPECT_FALSE(std::filesystem::exists(dir_ / ("media/" + item.id)));
  auto again = delete_media(*db_, item.id);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text(), "media not found");
}

TEST_F(MediaLibraryTest, FindByContentLooksOnlyAtTheOldestItem) {
  auto old_item = add("a.png", kPng);
  auto new_item = add("b.png", kPng);
  exec("UPDATE media SET created_at = 1 WHERE id = '" + old_item.id + "'");
  auto digest = inspect_media_file(dir_ / ("media/" + new_item.id)).value()->sha256;
  EXPECT_EQ(find_media_by_sha256(*db_, digest).value(), old_item.id);
  std::filesystem::remove(dir_ / ("media/" + old_item.id));
  EXPECT_EQ(find_media_by_sha256(*db_, digest).value(), std::nullopt);
  EXPECT_EQ(find_media_by_sha256(*db_, std::string(64, '0')).value(), std::nullopt);
}

TEST_F(MediaLibraryTest, PruneTakesOnlyOldUnkeptSpeech) {
  auto at_cutoff = add("speech.ogg", kOgg, true);
  auto old_speech = add("speech.wav", kOgg, true);
  auto kept = add("speech.ogg", kOgg, true);
  auto upload = add("speech.ogg", kOgg, false);
  auto other = add("clip.ogg", kOgg, true);
  exec("UPDATE media SET created_at = 100; UPDATE media SET created_at = 500 WHERE id = '" + at_cutoff.id + "'");
  auto pruned = prune_speech_media(*db_, 500, {kept.id});
  ASSERT_TRUE(pruned) << pruned.error().text();
  EXPECT_EQ(*pruned, 1u);
  EXPECT_FALSE(std::filesystem::exists(dir_ / ("media/" + old_speech.id)));
  for (const auto& stays : {at_cutoff, kept, upload, other}) {
    EXPECT_TRUE(get_media(*db_, stays.id).value()) << stays.name;
    EXPECT_TRUE(std::filesystem::exists(dir_ / ("media/" + stays.id)));
  }
  EXPECT_EQ(prune_speech_media(*db_, 500, {kept.id}).value(), 0u);
}

}  // namespace
}  // namespace qv::store
