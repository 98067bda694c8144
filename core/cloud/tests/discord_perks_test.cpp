// The Discord perks document: queued notices, live runs and the next sequence number.
#include <gtest/gtest.h>

#include <string>

#include "fixture.hpp"
#include "qv/testkit/json_read.hpp"
#include "qv/core/cloud/discord_perks.hpp"

namespace qv::cloud::perks {
namespace {

using qv::testkit::rewrite;

std::string reread(std::string_view text) {
  auto r = read_perks(text);
  return r ? write_perks(*r) : "error: " + r.error().text_with_path();
}

TEST(DiscordPerks, DocumentReadsAndWritesAllMembers) {
  struct Case {
    const char* input;
    const char* outcome;
  };
  const Case cases[] = {
      {"{}", R"({"go_live":false,"queue":[],"ends":[],"live":{},"next_seq":0})"},
      {"[true]", R"({"go_live":true,"queue":[],"ends":[],"live":{},"next_seq":0})"},
      {R"({"next_seq":18446744073709551615,"live":{"b":{},"a":{"peak":2,"x":[{}]},"b":{"seen_at":-1}},)"
       R"("ends":[[1,null]],"queue":[{"event":{"k":[{"n":[1,2]}]},"seq":4},{"seq":5,"event":"x"}],"go_live":true,"z":{}})",
       R"({"go_live":true,"queue":[{"seq":4,"event":{"k":[{"n":[1,2]}]}},{"seq":5,"event":"x"}],)"
       R"("ends":[{"seq":1,"event":null}],"live":{"a":{"started_at":0,"peak":2,"seen_at":0},)"
       R"("b":{"started_at":0,"peak":0,"seen_at":-1}},"next_seq":18446744073709551615})"},
      {R"({"next_seq":-1})", "error: next_seq: invalid value: integer `-1`, expected u64 at line 1 column 14"},
      {R"({"go_live":null})", "error: go_live: invalid type: null, expected a boolean at line 1 column 15"},
      {R"({"queue":[{"seq":1}]})", "error: queue[0]: missing field `event` at line 1 column 19"},
      {R"({"ends":[{}]})", "error: ends[0]: missing field `seq` at line 1 column 11"},
      {R"({"queue":[[1]]})", "error: queue[0]: invalid length 1, expected struct Queued with 2 elements at line 1 column 13"},
      {R"({"queue":[[1,{},3]]})", "error: queue[0]: trailing characters at line 1 column 17"},
      {R"({"queue":[{"seq":-1,"event":1}]})",
       "error: queue[0].seq: invalid value: integer `-1`, expected u64 at line 1 column 19"},
      {R"({"queue":[{"seq":1.0,"event":1}]})",
       "error: queue[0].seq: invalid type: floating point `1.0`, expected u64 at line 1 column 20"},
      {R"({"queue":{}})", "error: queue: invalid type: map, expected a sequence at line 1 column 10"},
      {R"({"live":[]})", "error: live: invalid type: sequence, expected a map at line 1 column 9"},
      {R"({"live":{"a":{"peak":-1}}})", "error: live.a.peak: invalid value: integer `-1`, expected u64 at line 1 column 23"},
      {R"({"live":{"a":{"peak":1,"peak":1}}})", "error: live.a: duplicate field `peak` at line 1 column 29"},
      {R"({"live":{"a":[1,2,3,4]}})", "error: live.a: trailing characters at line 1 column 21"},
      {R"([false,[],[],{},0,1])", "error: trailing characters at line 1 column 19"},
      {R"("x")", "error: invalid type: string \"x\", expected struct Saved at line 1 column 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(reread(c.input), c.outcome) << c.input;
}

TEST(DiscordPerks, LiveRunAndQueuedForms) {
  struct Case {
    const char* input;
    const char* outcome;
  };
  const Case live_runs[] = {
      {"{}", R"({"started_at":0,"peak":0,"seen_at":0})"},
      {"[-3]", R"({"started_at":-3,"peak":0,"seen_at":0})"},
      {"null", "error: invalid type: null, expected struct LiveRun at line 1 column 4"},
  };
  for (const auto& c : live_runs) EXPECT_EQ(rewrite<LiveRun>(c.input), c.outcome) << c.input;
  const Case queued[] = {
      {R"([7,{"a":1}])", R"({"seq":7,"event":{"a":1}})"},
      {R"({"seq":1,"event":null})", R"({"seq":1,"event":null})"},
      {R"({"seq":1,"event":1,"event":1})", "error: duplicate field `event` at line 1 column 26"},
      {R"(1)", "error: invalid type: integer `1`, expected struct Queued at line 1 column 1"},
  };
  for (const auto& c : queued) EXPECT_EQ(rewrite<Queued>(c.input), c.outcome) << c.input;
}

}  // namespace
}  // namespace qv::cloud::perks
