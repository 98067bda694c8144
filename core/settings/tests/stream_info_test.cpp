// Stream information with its category and overrides, the apply history, the presets,
// the stored `stream_info` row and the platform error records.
#include <gtest/gtest.h>

#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/settings/apply_history.hpp"
#include "qv/core/settings/platform_error.hpp"
#include "qv/core/settings/preset.hpp"
#include "qv/core/settings/saved_stream_info.hpp"
#include "qv/core/settings/stream_info.hpp"

namespace qv::settings {
namespace {

using qv::testkit::text_outcome;
using qv::testkit::value_outcome;
using qv::testkit::revalue;
using qv::testkit::rewrite;

struct RoundTrip {
  std::string input;
  std::string written;
};

// Nested overrides: each level adds the `per` object and the override's object.
std::string nested_overrides(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"per":{"twitch":)";
  s += "{}";
  for (int i = 0; i < levels; ++i) s += "}}";
  return s;
}

TEST(StreamInfo, WritesAndRereadsItsTextForm) {
  const RoundTrip cases[] = {
      {"{}", R"({"title":null,"category":null,"tags":null,"language":null})"},
      {"[]", R"({"title":null,"category":null,"tags":null,"language":null})"},
      {R"(["Hi"])", R"({"title":"Hi","category":null,"tags":null,"language":null})"},
      {R"({"description":null,"thumbnail":"pic_1"})",
       R"({"title":null,"category":null,"tags":null,"language":null,"thumbnail":"pic_1"})"},
      {R"({"description":"","tags":[]})", R"({"title":null,"category":null,"tags":[],"language":null,"description":""})"},
      {R"({"per":{}})", R"({"title":null,"category":null,"tags":null,"language":null})"},
      {R"({"per":{"twitch":null}})", R"({"title":null,"category":null,"tags":null,"language":null})"},
      {R"({"per":[null,{"title":"yt"}]})",
       R"({"title":null,"category":null,"tags":null,"language":null,"per":{"youtube":{"title":"yt","category":null,"tags":null,"language":null}}})"},
      {R"({"category":{"name":"Chess"}})",
       R"({"title":null,"category":{"name":"Chess","ids":{}},"tags":null,"language":null})"},
      {R"({"category":["Chess"]})", R"({"title":null,"category":{"name":"Chess","ids":{}},"tags":null,"language":null})"},
      {R"({"category":{"ids":{"kick":"9","twitch":null,"facebook":1},"name":"","x":[1]}})",
       R"({"title":null,"category":{"name":"","ids":{"kick":"9"}},"tags":null,"language":null})"},
      {R"({"Title":"skipped","title":"a\"\n\u001f/é"})",
       R"({"title":"a\"\n\u001f/é","category":null,"tags":null,"language":null})"},
      // an override's own `per` is carried unchanged
      {R"({"per":{"kick":{"per":{"twitch":{"title":"deep"}}}}})",
       R"({"title":null,"category":null,"tags":null,"language":null,"per":{"kick":{"title":null,"category":null,"tags":null,"language":null,"per":{"twitch":{"title":"deep","category":null,"tags":null,"language":null}}}}})"},
  };
  for (const RoundTrip& c : cases) EXPECT_EQ(rewrite<StreamInfo>(c.input), c.written) << c.input;
}

TEST(StreamInfo, RefusesWhatDoesNotFit) {
  const std::pair<std::string, std::string> cases[] = {
      {"null", "invalid type: null, expected struct StreamInfo at line 1 column 4"},
      {"", "EOF while parsing a value at line 1 column 0"},
      {R"({"title":1})", "title: invalid type: integer `1`, expected a string at line 1 column 10"},
      {R"({"tags":"a"})", "tags: invalid type: string \"a\", expected a sequence at line 1 column 11"},
      {R"({"tags":["a",2]})", "tags[1]: invalid type: integer `2`, expected a string at line 1 column 14"},
      {R"({"per":null})", "per: invalid type: null, expected struct PerPlatform at line 1 column 11"},
      {R"({"title":null,"title":"a"})", "duplicate field `title` at line 1 column 21"},
      {R"({"title":"a","title":"a"})", "duplicate field `title` at line 1 column 20"},
      {R"([null,null,null,null,null,null,{},null])", "trailing characters at line 1 column 35"},
      {R"({"per":{"facebook":{}}})",
       "per: unknown field `facebook`, expected one of `twitch`, `youtube`, `kick` at line 1 column 18"},
      {R"({"per":[null,null,null,null]})", "per: trailing characters at line 1 column 24"},
      {R"({"category":{"ids":{}}})", "category: missing field `name` at line 1 column 22"},
      {R"({"category":[]})", "category: invalid length 0, expected struct Category with 2 elements at line 1 column 14"},
      {R"({"category":{"name":null}})", "category.name: invalid type: null, expected a string at line 1 column 24"},
      {R"({"category":{"name":"a","ids":null}})",
       "category.ids: invalid type: null, expected struct CategoryIds at line 1 column 34"},
      {R"({"category":{"name":"a","ids":{"twitch":5}}})",
       "category.ids.twitch: invalid type: integer `5`, expected a string at line 1 column 41"},
      {R"({"category":{"name":"a","ids":{"twitch":null,"twitch":"1"}}})",
       "category.ids: duplicate field `twitch` at line 1 column 53"},
      {R"({"per":{"youtube":{"tags":[1]}}})", "per.youtube.tags[0]: invalid type: integer `1`, expected a string at line 1 column 28"},
  };
  for (const auto& [input, error] : cases) EXPECT_EQ(text_outcome<StreamInfo>(input), error) << input;
}

TEST(StreamInfo, NestingStopsAtTheReadersLimit) {
  // 63 overrides deep is 127 levels with the innermost object.
  EXPECT_EQ(text_outcome<StreamInfo>(nested_overrides(63)), "ok");
  const std::string too_deep = text_outcome<StreamInfo>(nested_overrides(64));
  EXPECT_NE(too_deep.find("recursion limit exceeded"), std::string::npos) << too_deep;
}

TEST(StreamInfo, ValueFormHasTheSameMembersSorted) {
  const std::string in =
      R"({"title":"t","category":{"name":"c","ids":{"youtube":"2","twitch":"1"}},"tags":["x"],"language":"en",)"
      R"("description":"d","thumbnail":"p","per":{"kick":{"title":"k"},"twitch":{"language":"hi"}}})";
  EXPECT_EQ(revalue<StreamInfo>(in),
            R"({"category":{"ids":{"twitch":"1","youtube":"2"},"name":"c"},"description":"d","language":"en",)"
            R"("per":{"kick":{"category":null,"language":null,"tags":null,"title":"k"},)"
            R"("twitch":{"category":null,"language":"hi","tags":null,"title":null}},"tags":["x"],"thumbnail":"p","title":"t"})");
  EXPECT_EQ(value_outcome<StreamInfo>(R"({"per":null})"), "invalid type: null, expected struct PerPlatform");
  EXPECT_EQ(value_outcome<StreamInfo>(R"({"per":{"x":1}})"), "unknown field `x`, expected one of `twitch`, `youtube`, `kick`");
}

TEST(StreamInfo, ForPlatformTakesTheOverridesSetFieldsWhole) {
  auto shared = json::read_text<StreamInfo>(
      R"({"title":"All","category":{"name":"Chess","ids":{"twitch":"1"}},"tags":["a","b"],"language":"en",)"
      R"("per":{"youtube":{"category":{"name":"Gaming"},"tags":[],"per":{"youtube":{"title":"ignored"}}}}})");
  ASSERT_TRUE(shared);
  const StreamInfo yt = shared->for_platform(Platform::YouTube);
  EXPECT_EQ(json::write_text(yt),
            R"({"title":"All","category":{"name":"Gaming","ids":{}},"tags":[],"language":"en"})");
  const StreamInfo fb = shared->for_platform(Platform::Facebook);
  EXPECT_EQ(json::write_text(fb),
            R"({"title":"All","category":{"name":"Chess","ids":{"twitch":"1"}},"tags":["a","b"],"language":"en"})");
  EXPECT_EQ(yt.field_names(), (std::vector<std::string>{"title", "category", "tags", "language"}));
  EXPECT_TRUE(StreamInfo{}.field_names().empty());
}

TEST(StreamInfo, CopiesOwnTheirOverrides) {
  auto a = json::read_text<StreamInfo>(R"({"per":{"twitch":{"title":"a"}}})");
  ASSERT_TRUE(a);
  StreamInfo b = *a;
  b.per.twitch->title = "b";
  EXPECT_EQ(a->per.twitch->title, "a");
  EXPECT_NE(*a, b);
}

TEST(PlatformError, ReadsAndWritesItsForms) {
  const RoundTrip cases[] = {
      {R"({"code":"refused","message":"No."})", R"({"code":"refused","message":"No.","hint":null})"},
      {R"({"code":"c","message":"m","hint":""})", R"({"code":"c","message":"m","hint":""})"},
      {R"(["c","m",null])", R"({"code":"c","message":"m","hint":null})"},
      {R"({"x":{"y":[1]},"code":"c","message":"m","hint":null})", R"({"code":"c","message":"m","hint":null})"},
  };
  for (const RoundTrip& c : cases) EXPECT_EQ(rewrite<PlatformError>(c.input), c.written) << c.input;
  const std::pair<std::string, std::string> errors[] = {
      {R"({})", "missing field `code` at line 1 column 2"},
      {R"({"code":"c"})", "missing field `message` at line 1 column 12"},
      {R"({"code":null,"message":"m"})", "code: invalid type: null, expected a string at line 1 column 12"},
      {R"(["c","m"])", "invalid length 2, expected struct PlatformError with 3 elements at line 1 column 9"},
      {R"(["c","m",null,1])", "trailing characters at line 1 column 15"},
      {R"({"code":"c","message":"m","hint":"a","hint":"a"})", "duplicate field `hint` at line 1 column 43"},
  };
  for (const auto& [input, error] : errors) EXPECT_EQ(text_outcome<PlatformError>(input), error) << input;
}

TEST(UpdateError, ErrorMemberIsNullOrTheThreeStrings) {
  std::string out;
  json::Writer w(out);
  w.begin_object();
  w.key("phase");
  w.string("failed");
  write_update_error_member(w, std::nullopt);
  w.end_object();
  EXPECT_EQ(out, R"({"phase":"failed","error":null})");

  out.clear();
  json::Writer w2(out);
  w2.begin_object();
  write_update_error_member(w2, UpdateError{"offline", "Can't reach it.", "Try later."});
  w2.end_object();
  EXPECT_EQ(out, R"({"error":{"code":"offline","message":"Can't reach it.","hint":"Try later."}})");

  json::Object o;
  put_update_error_member(o, std::nullopt);
  EXPECT_EQ(json::write_compact(json::Value(o)), R"({"error":null})");
  put_update_error_member(o, UpdateError{"no_build", "m", "h"});
  EXPECT_EQ(json::write_compact(json::Value(o)), R"({"error":{"code":"no_build","hint":"h","message":"m"}})");
}

TEST(PlatformResult, WritesWaitingAndCategoryOnlyWhenSet) {
  const RoundTrip cases[] = {
      {R"({"platform":"kick","ok":true,"applied":[],"skipped":[]})",
       R"({"platform":"kick","ok":true,"applied":[],"skipped":[],"error":null})"},
      {R"({"category":null,"waiting":false,"platform":"twitch","ok":false,"applied":[],"skipped":["tags: no"],"error":{"code":"c","message":"m"}})",
       R"({"platform":"twitch","ok":false,"applied":[],"skipped":["tags: no"],"error":{"code":"c","message":"m","hint":null}})"},
      {R"({"platform":"youtube","ok":true,"applied":["title"],"skipped":[],"error":null,"category":"Gaming","waiting":true})",
       R"({"platform":"youtube","ok":true,"applied":["title"],"skipped":[],"error":null,"waiting":true,"category":"Gaming"})"},
      {R"(["kick",true,[],[],null])", R"({"platform":"kick","ok":true,"applied":[],"skipped":[],"error":null})"},
  };
  for (const RoundTrip& c : cases) EXPECT_EQ(rewrite<PlatformResult>(c.input), c.written) << c.input;
  EXPECT_EQ(revalue<PlatformResult>(R"(["kick",true,[],[],null])"),
            R"({"applied":[],"error":null,"ok":true,"platform":"kick","skipped":[]})");
  const std::pair<std::string, std::string> errors[] = {
      {R"({"platform":"kick","ok":true,"applied":[],"skipped":[],"waiting":null})",
       "waiting: invalid type: null, expected a boolean at line 1 column 69"},
      {R"(["kick",true,[],[]])", "invalid length 4, expected struct PlatformResult with 7 elements at line 1 column 19"},
      {R"({"platform":"Kick","ok":true,"applied":[],"skipped":[]})",
       "platform: unknown variant `Kick`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel` at line 1 column 18"},
      {R"({"platform":"kick","ok":true,"applied":null,"skipped":[]})",
       "applied: invalid type: null, expected a sequence at line 1 column 43"},
      {R"({"platform":"kick","ok":true,"applied":[]})", "missing field `skipped` at line 1 column 42"},
  };
  for (const auto& [input, error] : errors) EXPECT_EQ(text_outcome<PlatformResult>(input), error) << input;

  const PlatformResult failed = PlatformResult::failed(Platform::Twitch, {"a: b"}, "not_connected", "Twitch isn't connected.",
                                                       "Connect it in Settings, Accounts.");
  EXPECT_EQ(json::write_text(failed),
            R"({"platform":"twitch","ok":false,"applied":[],"skipped":["a: b"],"error":{"code":"not_connected",)"
            R"("message":"Twitch isn't connected.","hint":"Connect it in Settings, Accounts."}})");
}

TEST(HistoryEntry, NeedsAllThreeMembers) {
  EXPECT_EQ(rewrite<HistoryEntry>(R"([{},-5,[]])"),
            R"({"info":{"title":null,"category":null,"tags":null,"language":null},"at":-5,"results":[]})");
  EXPECT_EQ(revalue<HistoryEntry>(R"({"skip":{"a":[{}]},"info":{},"at":1,"results":[]})"),
            R"({"at":1,"info":{"category":null,"language":null,"tags":null,"title":null},"results":[]})");
  const std::pair<std::string, std::string> errors[] = {
      {R"({"info":{},"at":1})", "missing field `results` at line 1 column 18"},
      {R"({"info":{},"at":1.0,"results":[]})", "at: invalid type: floating point `1.0`, expected i64 at line 1 column 19"},
      {R"({"info":{},"at":1e3,"results":[]})", "at: invalid type: floating point `1000.0`, expected i64 at line 1 column 19"},
      {R"({"info":{},"at":1,"at":1,"results":[]})", "duplicate field `at` at line 1 column 22"},
      {R"({"info":null,"at":1,"results":[]})", "info: invalid type: null, expected struct StreamInfo at line 1 column 12"},
      {R"([{},1,[],1])", "trailing characters at line 1 column 10"},
  };
  for (const auto& [input, error] : errors) EXPECT_EQ(text_outcome<HistoryEntry>(input), error) << input;
}

TEST(Preset, ReadsCreateBodiesAndAlwaysWritesFourKeys) {
  const RoundTrip cases[] = {
      {R"({"name":"Chill","info":{"title":"t"}})",
       R"({"id":"","name":"Chill","info":{"title":"t","category":null,"tags":null,"language":null},"updated_at":0})"},
      {R"(["01J","n",{}])", R"({"id":"01J","name":"n","info":{"title":null,"category":null,"tags":null,"language":null},"updated_at":0})"},
      {R"({"updated_at":-1,"id":"a","name":"n","info":[],"extra":[{"x":[]}]})",
       R"({"id":"a","name":"n","info":{"title":null,"category":null,"tags":null,"language":null},"updated_at":-1})"},
  };
  for (const RoundTrip& c : cases) EXPECT_EQ(rewrite<Preset>(c.input), c.written) << c.input;
  const std::pair<std::string, std::string> errors[] = {
      {R"({})", "missing field `name` at line 1 column 2"},
      {R"({"name":"n"})", "missing field `info` at line 1 column 12"},
      {R"({"id":null,"name":"n","info":{}})", "id: invalid type: null, expected a string at line 1 column 10"},
      {R"({"name":"n","info":{},"updated_at":1.5})", "updated_at: invalid type: floating point `1.5`, expected i64 at line 1 column 38"},
      {R"({"name":"n","info":{},"updated_at":9223372036854775808})",
       "updated_at: invalid value: integer `9223372036854775808`, expected i64 at line 1 column 54"},
      {R"({"name":"n","name":"n","info":{}})", "duplicate field `name` at line 1 column 18"},
      {R"(["a","n"])", "invalid length 2, expected struct Preset with 4 elements at line 1 column 9"},
      {R"(["a","n",{},1,2])", "trailing characters at line 1 column 15"},
  };
  for (const auto& [input, error] : errors) EXPECT_EQ(text_outcome<Preset>(input), error) << input;
  EXPECT_EQ(text_outcome<std::vector<Preset>>("null"), "invalid type: null, expected a sequence at line 1 column 4");
  EXPECT_EQ(text_outcome<std::vector<Preset>>("[]"), "ok");
}

TEST(SavedStreamInfo, ReadsTheStoredRowAndKeepsTwentyEntries) {
  EXPECT_EQ(rewrite<Saved>("{}"), R"({"presets":[],"history":[],"youtube_pending":null})");
  EXPECT_EQ(rewrite<Saved>(R"([[],[],{"title":"w"}])"),
            R"({"presets":[],"history":[],"youtube_pending":{"title":"w","category":null,"tags":null,"language":null}})");
  EXPECT_EQ(text_outcome<Saved>(R"({"history":null})"), "history: invalid type: null, expected a sequence at line 1 column 15");
  EXPECT_EQ(text_outcome<Saved>(R"({"presets":[{"name":"a","info":{}},{"name":"b"}]})"),
            "presets[1]: missing field `info` at line 1 column 47");

  Saved saved;
  for (int i = 0; i < 21; ++i) saved.push_history(HistoryEntry{{}, i, {}});
  ASSERT_EQ(saved.history.size(), 20U);
  EXPECT_EQ(saved.history.front().at, 20);
  EXPECT_EQ(saved.history.back().at, 1);
}

}  // namespace
}  // namespace qv::settings
