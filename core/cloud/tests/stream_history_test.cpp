// The stream history document: tallies per platform and the upload queue.
#include <gtest/gtest.h>

#include <string>

#include "fixture.hpp"
#include "qv/testkit/json_read.hpp"
#include "qv/core/cloud/stream_history.hpp"

namespace qv::cloud::history {
namespace {

using qv::testkit::value_outcome;
using qv::testkit::rewrite;

std::string reread(std::string_view text) {
  auto r = read_history(text);
  return r ? write_history(*r) : "error: " + r.error().text_with_path();
}

constexpr const char* kEmptyTrack =
    R"({"key":"","started_at":0,"title":null,"category":null,"viewers":0,"peak_viewers":0,"viewer_sum":0,)"
    R"("viewer_readings":0,"chat_lines":0,"chatters":[],"new_chatters":0,"follows":0,"subs":0,"tips":[],)"
    R"("platform_value":{},"last_sample_at":0,"last_seen":0})";

TEST(StreamHistory, TrackDefaultsAndArrayForm) {
  struct Case {
    const char* input;
    std::string outcome;
  };
  const Case cases[] = {
      {"{}", kEmptyTrack},
      {"[]", kEmptyTrack},
      {R"(["k",-7])",
       R"({"key":"k","started_at":-7,"title":null,"category":null,"viewers":0,"peak_viewers":0,"viewer_sum":0,)"
       R"("viewer_readings":0,"chat_lines":0,"chatters":[],"new_chatters":0,"follows":0,"subs":0,"tips":[],)"
       R"("platform_value":{},"last_sample_at":0,"last_seen":0})"},
      {R"({"title":null,"viewers":3,"peak_viewers":1,"tips":[{"minor":-250,"currency":"EUR","x":1},[5,"USD"]],)"
       R"("platform_value":{"bits":5,"bits":9,"kicks":1},"chatters":["ann"],"Key":null,"last_seen":-1})",
       R"({"key":"","started_at":0,"title":null,"category":null,"viewers":3,"peak_viewers":1,"viewer_sum":0,)"
       R"("viewer_readings":0,"chat_lines":0,"chatters":["ann"],"new_chatters":0,"follows":0,"subs":0,)"
       R"("tips":[{"minor":-250,"currency":"EUR"},{"minor":5,"currency":"USD"}],)"
       R"("platform_value":{"bits":9,"kicks":1},"last_sample_at":0,"last_seen":-1})"},
      {R"({"key":null})", "error: key: invalid type: null, expected a string at line 1 column 11"},
      {R"({"viewers":-1})", "error: viewers: invalid value: integer `-1`, expected u64 at line 1 column 13"},
      {R"({"viewers":1.5})", "error: viewers: invalid type: floating point `1.5`, expected u64 at line 1 column 14"},
      {R"({"started_at":9223372036854775808})",
       "error: started_at: invalid value: integer `9223372036854775808`, expected i64 at line 1 column 33"},
      {R"({"started_at":-9223372036854775809})",
       "error: started_at: invalid type: floating point `-9223372036854776000.0`, expected i64 at line 1 column 34"},
      {R"({"subs":1,"subs":1})", "error: duplicate field `subs` at line 1 column 16"},
      {R"({"tips":[{"minor":1}]})", "error: tips[0]: missing field `currency` at line 1 column 20"},
      {R"({"chatters":"ann"})", "error: chatters: invalid type: string \"ann\", expected a sequence at line 1 column 17"},
      {R"({"platform_value":{"bits":-1}})",
       "error: platform_value.bits: invalid value: integer `-1`, expected u64 at line 1 column 28"},
      {R"(["",0,null,null,0,0,0,0,0,[],0,0,0,[],{},0,0,1])", "error: trailing characters at line 1 column 46"},
      {R"(5)", "error: invalid type: integer `5`, expected struct Track at line 1 column 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(rewrite<Track>(c.input), c.outcome) << c.input;
}

TEST(StreamHistory, ChattersAreASet) {
  auto r = json::read_text<Track>(R"({"chatters":["ann","bo","ann"]})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->chatters, (std::unordered_set<std::string>{"ann", "bo"}));
  const std::string text = json::write_text(*r);
  EXPECT_TRUE(text.find(R"("chatters":["ann","bo"])") != std::string::npos ||
              text.find(R"("chatters":["bo","ann"])") != std::string::npos)
      << text;
}

TEST(StreamHistory, UploadReadsEitherVariant) {
  struct Case {
    const char* input;
    const char* outcome;
  };
  const Case cases[] = {
      {R"({"type":"stream","body":{"b":[1,{"c":null}],"a":"x"}})",
       R"({"type":"stream","body":{"a":"x","b":[1,{"c":null}]}})"},
      {R"({"body":null,"type":"stream","platform":"twitch"})", R"({"type":"stream","body":null})"},
      {R"(["stream",[1,2]])", R"({"type":"stream","body":[1,2]})"},
      {R"({"type":"samples","platform":"kick","key":"k","samples":[]})",
       R"({"type":"samples","platform":"kick","key":"k","samples":[]})"},
      {R"({"samples":[[-5,0],[9223372036854775807,18446744073709551615]],"key":"k","platform":"p","type":"samples"})",
       R"({"type":"samples","platform":"p","key":"k","samples":[[-5,0],[9223372036854775807,18446744073709551615]]})"},
      {R"(["samples","p","k",[[1,2]]])", R"({"type":"samples","platform":"p","key":"k","samples":[[1,2]]})"},
      {R"({"type":"stream"})", "error: missing field `body` at line 1 column 17"},
      {R"({"body":1})", "error: missing field `type` at line 1 column 10"},
      {R"({"type":"stream","type":"stream","body":1})", "error: duplicate field `type` at line 1 column 23"},
      {R"({"type":"stream","body":1,"body":2})", "error: duplicate field `body` at line 1 column 35"},
      {R"({"type":"Stream","body":1})",
       "error: unknown variant `Stream`, expected `stream` or `samples` at line 1 column 16"},
      {R"({"type":"sample"})", "error: unknown variant `sample`, expected `stream` or `samples` at line 1 column 16"},
      {R"({"type":1})", "error: invalid type: integer `1`, expected variant identifier at line 1 column 9"},
      {R"({"type":"samples"})", "error: missing field `platform` at line 1 column 18"},
      {R"({"type":"samples","platform":"p","key":"k","samples":[[1,2,3]]})",
       "error: invalid length 3, expected 2 elements in sequence at line 1 column 63"},
      {R"({"type":"samples","platform":"p","key":"k","samples":[[1,-2]]})",
       "error: invalid value: integer `-2`, expected u64 at line 1 column 62"},
      {R"({"type":"samples","platform":"p","key":"k","samples":[[1.5,2]]})",
       "error: invalid type: floating point `1.5`, expected i64 at line 1 column 63"},
      {R"({"type":"samples","platform":"p","key":"k","samples":[5]})",
       "error: invalid type: integer `5`, expected a tuple of size 2 at line 1 column 57"},
      {R"({"type":"samples","platform":"p","key":"k","samples":{}})",
       "error: invalid type: map, expected a sequence at line 1 column 56"},
      {R"([])", "error: missing field `type` at line 1 column 2"},
      {R"(["stream"])", "error: invalid length 0, expected struct variant Upload::Stream with 1 element at line 1 column 10"},
      {R"(["samples"])",
       "error: invalid length 0, expected struct variant Upload::Samples with 3 elements at line 1 column 11"},
      {R"(["stream",1,2])", "error: invalid length 2, expected 1 element in sequence at line 1 column 14"},
      {R"("stream")", "error: invalid type: string \"stream\", expected internally tagged enum Upload at line 1 column 8"},
  };
  for (const auto& c : cases) EXPECT_EQ(rewrite<Upload>(c.input), c.outcome) << c.input;
}

TEST(StreamHistory, DocumentKeepsTracksSortedAndQueueInOrder) {
  struct Case {
    const char* input;
    std::string outcome;
  };
  const Case cases[] = {
      {"{}", R"({"tracks":{},"queue":[]})"},
      {"[]", R"({"tracks":{},"queue":[]})"},
      {R"({"queue":[{"type":"stream","body":2},{"type":"samples","platform":"p","key":"k","samples":[]}],)"
       R"("tracks":{"youtube":{},"":{"key":"a"},"youtube":{"key":"b"}},"other":[1]})",
       std::string(R"({"tracks":{"":)") + R"({"key":"a","started_at":0,"title":null,"category":null,"viewers":0,)"
           R"("peak_viewers":0,"viewer_sum":0,"viewer_readings":0,"chat_lines":0,"chatters":[],"new_chatters":0,)"
           R"("follows":0,"subs":0,"tips":[],"platform_value":{},"last_sample_at":0,"last_seen":0},"youtube":)" +
           R"({"key":"b","started_at":0,"title":null,"category":null,"viewers":0,)"
           R"("peak_viewers":0,"viewer_sum":0,"viewer_readings":0,"chat_lines":0,"chatters":[],"new_chatters":0,)"
           R"("follows":0,"subs":0,"tips":[],"platform_value":{},"last_sample_at":0,"last_seen":0}},)"
           R"("queue":[{"type":"stream","body":2},{"type":"samples","platform":"p","key":"k","samples":[]}]})"},
      {R"({"tracks":[]})", "error: tracks: invalid type: sequence, expected a map at line 1 column 11"},
      {R"({"queue":{}})", "error: queue: invalid type: map, expected a sequence at line 1 column 10"},
      {R"({"queue":[{"type":"stream"}]})", "error: queue[0]: missing field `body` at line 1 column 27"},
      {R"({"tracks":{"twitch":{"viewers":-1}}})",
       "error: tracks.twitch.viewers: invalid value: integer `-1`, expected u64 at line 1 column 33"},
      {R"([{},[],1])", "error: trailing characters at line 1 column 8"},
      {R"(true)", "error: invalid type: boolean `true`, expected struct Saved at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(reread(c.input), c.outcome) << c.input;
  EXPECT_EQ(value_outcome<Saved>(R"([{},[],1])"), "invalid length 3, expected fewer elements in array");
  EXPECT_EQ(value_outcome<Upload>(R"({"type":"stream"})"), "missing field `body`");
}

}  // namespace
}  // namespace qv::cloud::history
