#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "qv/engine/features/clip_caption_jobs.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine {
namespace {

namespace fs = std::filesystem;

// Stands in for the SubRip reader: one cue holding the whole text's length.
std::vector<studio::Cue> fake_parse(std::string_view text) { return {studio::Cue{0, text.size(), "x"}}; }

class ClipCaptionJobsTest : public ::testing::Test {
 protected:
  std::optional<std::string> read_code(const fs::path& path) {
    auto r = read_clip_captions(path, fake_parse);
    if (r) return std::nullopt;
    return std::string(r.error().code);
  }
  testkit::TempDir dir_;
};

TEST_F(ClipCaptionJobsTest, ReadsOnlyPlainSmallUtf8Files) {
  EXPECT_EQ(dir_ / "clips" / "a.srt", caption_path_of(dir_ / "clips" / "a.mp4"));

  auto none = read_clip_captions(dir_ / "missing.srt", fake_parse);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);

  const auto exact = dir_.write("exact.srt", std::string(kCaptionFileMaxBytes, 'a'));
  auto read = read_clip_captions(exact, fake_parse);
  ASSERT_TRUE(read);
  ASSERT_TRUE(*read);
  EXPECT_EQ(kCaptionFileMaxBytes, (**read)[0].end_ms);

  const auto big = dir_.write("big.srt", std::string(kCaptionFileMaxBytes + 1, 'a'));
  const auto bad_utf8 = dir_.write("bad.srt", "1\n00:00:00,000 --> 00:00:01,000\n\xff\n");
  const auto good = dir_.write("good.srt", "1\n");
  fs::create_symlink(good, dir_ / "link.srt");
  fs::create_hard_link(good, dir_ / "hard.srt");
  fs::create_directory(dir_ / "folder.srt");
  for (const fs::path& p : {big, bad_utf8, dir_ / "link.srt", dir_ / "hard.srt", dir_ / "folder.srt"}) {
    EXPECT_EQ("bad_captions", read_code(p)) << p;
  }
  auto refused = read_clip_captions(big, fake_parse);
  EXPECT_EQ(422, refused.error().status);
  EXPECT_EQ("That clip's caption file can't be read.", refused.error().message);
  EXPECT_EQ("Delete it and make the captions again.", refused.error().hint);
}

TEST_F(ClipCaptionJobsTest, SavesOnlyOverAPlainFileOrNothing) {
  std::vector<fs::path> written;
  WriteSrtFile writer = [&](const fs::path& p, const std::vector<studio::Cue>&) {
    written.push_back(p);
    return std::error_code();
  };
  ASSERT_TRUE(save_clip_captions(dir_ / "new.srt", {}, writer));
  ASSERT_TRUE(save_clip_captions(dir_.write("old.srt", "x"), {}, writer));
  EXPECT_EQ(2u, written.size());

  const auto target = dir_.write("target.srt", "x");
  fs::create_symlink(target, dir_ / "link.srt");
  fs::create_directory(dir_ / "folder.srt");
  for (const fs::path& p : {dir_ / "link.srt", dir_ / "folder.srt"}) {
    auto r = save_clip_captions(p, {}, writer);
    ASSERT_FALSE(r) << p;
    EXPECT_EQ("bad_captions", r.error().code);
    EXPECT_EQ("That caption file can't be written.", r.error().message);
  }
  EXPECT_EQ(2u, written.size());

  WriteSrtFile failing = [](const fs::path&, const std::vector<studio::Cue>&) {
    return std::make_error_code(std::errc::read_only_file_system);
  };
  auto r = save_clip_captions(dir_ / "new.srt", {}, failing);
  ASSERT_FALSE(r);
  EXPECT_EQ("file_error", r.error().code);
  EXPECT_EQ("Couldn't save the captions: " + std::make_error_code(std::errc::read_only_file_system).message() + ".",
            r.error().message);
}

TEST_F(ClipCaptionJobsTest, ListingLeavesOutWhatIsBeingRecorded) {
  std::function<std::vector<std::string>(const fs::path&)> scan = [](const fs::path&) {
    return std::vector<std::string>{"a.mp4", "live.mp4", "b.mp4"};
  };
  std::function<std::string(const std::string&)> name = [](const std::string& s) { return s; };

  auto missing = list_clip_folder<std::string>(dir_ / "none", {}, scan, name);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->empty());

  fs::create_directory(dir_ / "clips");
  auto listed = list_clip_folder<std::string>(dir_ / "clips", {"live.mp4"}, scan, name);
  ASSERT_TRUE(listed);
  EXPECT_EQ((std::vector<std::string>{"a.mp4", "b.mp4"}), *listed);

  auto unreadable = list_clip_folder<std::string>(dir_.write("file", "x"), {}, scan, name);
  ASSERT_FALSE(unreadable);
  EXPECT_EQ("folder_unreadable", unreadable.error().code);
  EXPECT_TRUE(unreadable.error().message.starts_with("The recordings folder can't be read: "));
  EXPECT_EQ("Pick another folder in Settings, or check this one is still there.", unreadable.error().hint);
}

}  // namespace
}  // namespace qv::engine

namespace qv::engine {
namespace {

// Like the clip library's move: refuses to replace anything.
Result<void, ClipError> move_no_replace(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    return fail(ApiError::new_(409, "clip_name_taken", "A file with that name is already there.", "Pick another name."));
  }
  fs::rename(from, to, ec);
  if (ec) return fail(ApiError::new_(404, "clip_not_found", "gone", "reload"));
  return {};
}

class RenameClipTest : public ClipCaptionJobsTest {
 protected:
  Result<std::string, ClipError> rename(const std::string& from, const std::string& to, bool follow = true) {
    const fs::path a = dir_ / from;
    const fs::path b = dir_ / to;
    std::function<std::optional<std::string>(const fs::path&)> load = [](const fs::path& p) {
      return fs::exists(p) ? std::optional<std::string>(p.filename().string()) : std::nullopt;
    };
    return rename_clip_files<std::string>(a, b, caption_path_of(a), caption_path_of(b), follow, move_no_replace,
                                          load);
  }
};

TEST_F(RenameClipTest, TheCaptionsMoveWithTheClip) {
  dir_.write("a.mp4", "clip");
  dir_.write("a.srt", "captions");
  auto r = rename("a.mp4", "b.mp4");
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ("b.mp4", *r);
  EXPECT_TRUE(fs::exists(dir_ / "b.srt"));
  EXPECT_FALSE(fs::exists(dir_ / "a.srt"));

  r = rename("b.mp4", "b.mp4");  // its own name: nothing changes
  ASSERT_TRUE(r);
  EXPECT_EQ("b.mp4", *r);
}

TEST_F(RenameClipTest, RefusalsLeaveTheFolderAsItWas) {
  dir_.write("a.mp4", "clip");
  dir_.write("a.srt", "captions");
  dir_.write("c.srt", "another clip's captions");
  auto r = rename("a.mp4", "c.mp4");
  ASSERT_FALSE(r);
  EXPECT_EQ(409, r.error().status);
  EXPECT_EQ("Captions with that name already exist beside another clip.", r.error().message);
  EXPECT_TRUE(fs::exists(dir_ / "a.mp4"));
  EXPECT_TRUE(fs::exists(dir_ / "a.srt"));

  dir_.write("d.mp4", "taken");
  r = rename("a.mp4", "d.mp4");
  ASSERT_FALSE(r);
  EXPECT_EQ("A file with that name is already there.", r.error().message);  // the move's own refusal
  EXPECT_TRUE(fs::exists(dir_ / "a.srt"));                                 // captions moved back
  EXPECT_FALSE(fs::exists(dir_ / "d.srt"));
}

TEST_F(RenameClipTest, AClipThatIsGone) {
  auto r = rename("gone.mp4", "gone.mp4");
  ASSERT_FALSE(r);
  EXPECT_EQ(404, r.error().status);
  EXPECT_EQ("clip_not_found", r.error().code);
  EXPECT_EQ("That clip isn't in the folder any more.", r.error().message);

  r = rename("gone.mp4", "new.mp4");
  ASSERT_FALSE(r);
  EXPECT_EQ("gone", r.error().message);  // the move's failure as it is
}

}  // namespace
}  // namespace qv::engine
