// The cloud-backup state file: pretty bytes, defaults and what makes it unreadable.
#include <gtest/gtest.h>

#include <string>

#include "fixture.hpp"
#include "qv/testkit/json_read.hpp"
#include "qv/core/cloud/backup_state.hpp"

namespace qv::cloud::backup {
namespace {

std::string reread(std::string_view text) {
  auto r = read_state(text);
  return r ? write_state(*r) : "error: " + r.error().text_with_path();
}

TEST(BackupState, DefaultFileIsTenLines) {
  const std::string expected = test::fixture("backup_state_default.json");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(write_state(Saved{}), expected);
  EXPECT_EQ(reread("{}"), expected);
  EXPECT_EQ(reread("[]"), expected);
  EXPECT_EQ(reread(R"({"Auto":false,"extra":{"a":[1,{"b":null}]},"extra":[]})"), expected);
}

TEST(BackupState, FullFileRoundTripsByteForByte) {
  const std::string text = test::fixture("backup_state_full.json");
  auto r = read_state(text);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->last_upload_at, -5);
  ASSERT_TRUE(r->last && r->upload);
  EXPECT_EQ(r->last->at, -1700000000000);
  EXPECT_EQ(r->upload->parts_done, (std::vector<std::uint64_t>{1, 3}));
  EXPECT_EQ(r->wrapped_key, "w\"k\\1\n");
  EXPECT_EQ(write_state(*r), text);
}

TEST(BackupState, ReadingRules) {
  struct Case {
    const char* input;
    const char* outcome;  // the member lines that differ from the default, or the error
  };
  const Case cases[] = {
      {R"({"last":{"at":1,"ok":true,"what":"restore"}})",
       "\n  \"last\": {\n    \"at\": 1,\n    \"ok\": true,\n    \"what\": \"restore\",\n    \"message\": null\n  },"},
      {R"({"upload":{"id":"u","part_size":1,"bytes":2,"sha256":"s","reason":"manual","content_hash":"c","parts_done":[]}})",
       "\n  \"upload\": {\n    \"id\": \"u\",\n    \"part_size\": 1,\n    \"bytes\": 2,\n    \"sha256\": \"s\",\n"
       "    \"reason\": \"manual\",\n    \"content_hash\": \"c\",\n    \"parts_done\": []\n  },"},
      {R"({"last":[1,false,"upload",null]})",
       "\n  \"last\": {\n    \"at\": 1,\n    \"ok\": false,\n    \"what\": \"upload\",\n    \"message\": null\n  },"},
      {R"({"auto":null})", "error: auto: invalid type: null, expected a boolean at line 1 column 12"},
      {R"({"key_used":null})", "error: key_used: invalid type: null, expected a boolean at line 1 column 16"},
      {R"({"last":{"at":1,"ok":true}})", "error: last: missing field `what` at line 1 column 26"},
      {R"({"last":[1,true,"upload"]})",
       "error: last: invalid length 3, expected struct Outcome with 4 elements at line 1 column 25"},
      {R"({"upload":{"id":"u","part_size":1,"bytes":2,"sha256":"s","reason":"manual","content_hash":"c"}})",
       "error: upload: missing field `parts_done` at line 1 column 94"},
      {R"({"upload":["u",1,2,"s","manual","c"]})",
       "error: upload: invalid length 6, expected struct Pending with 7 elements at line 1 column 36"},
      {R"({"upload":{"id":"u","part_size":-1}})",
       "error: upload.part_size: invalid value: integer `-1`, expected u64 at line 1 column 34"},
      {R"({"upload":{"parts_done":null}})",
       "error: upload.parts_done: invalid type: null, expected a sequence at line 1 column 28"},
      {R"({"last_upload_at":1.0})",
       "error: last_upload_at: invalid type: floating point `1.0`, expected i64 at line 1 column 21"},
      {R"({"last_upload_at":1e3})",
       "error: last_upload_at: invalid type: floating point `1000.0`, expected i64 at line 1 column 21"},
      {R"({"saved_key":"a","saved_key":"a"})", "error: duplicate field `saved_key` at line 1 column 28"},
      {R"(null)", "error: invalid type: null, expected struct Saved at line 1 column 4"},
      {R"([null,null,true,null,null,null,null,false,1])", "error: trailing characters at line 1 column 43"},
  };
  const std::string base = write_state(Saved{});
  for (const auto& c : cases) {
    const std::string got = reread(c.input);
    if (std::string_view(c.outcome).starts_with("error: ")) {
      EXPECT_EQ(got, c.outcome) << c.input;
      continue;
    }
    // Splice the expected lines in place of the default member they stand for.
    std::string expected = base;
    const std::string_view lines = c.outcome;
    const std::string member = std::string(lines.substr(0, lines.find(':') + 1));
    const auto at = expected.find(member);
    ASSERT_NE(at, std::string::npos) << member;
    expected.replace(at, expected.find(',', at) + 1 - at, lines);
    EXPECT_EQ(got, expected) << c.input;
  }
}

TEST(BackupState, EmptyRecordAsLastOfArrayFormTakesDefaults) {
  auto r = read_state(R"(["k"])");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->saved_key, "k");
  EXPECT_TRUE(r->auto_backup);
  EXPECT_FALSE(r->key_used);
}

}  // namespace
}  // namespace qv::cloud::backup
