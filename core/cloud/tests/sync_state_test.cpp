// The cloud sync state: seen documents, the last sync and the cloud overlay addresses.
#include <gtest/gtest.h>

#include <string>

#include "fixture.hpp"
#include "qv/testkit/json_read.hpp"
#include "qv/core/cloud/sync_state.hpp"
#include "qv/json/parse.hpp"
#include "qv/testkit/json_assert.hpp"

namespace qv::cloud {
namespace {

using qv::testkit::value_outcome;

std::string reread(std::string_view text) {
  auto r = read_sync_state(text);
  return r ? write_sync_state(*r) : "error: " + r.error().text_with_path();
}

TEST(SyncState, ReadsDefaultsAndWritesEveryMember) {
  struct Case {
    const char* input;
    const char* outcome;
  };
  const Case cases[] = {
      {"{}",
       R"({"enabled":false,"use_cloud_overlays":false,"since":0,"docs":{},"last_sync_at":null,"last_error":null,)"
       R"("notes":[],"cloud_urls":{}})"},
      {R"({"docs":{"b":{"version":-2,"hash":""},"a":[1,"h"],"b":{"hash":"x","version":3,"v":[]}},"enabled":true,)"
       R"("last_error":{"code":"x","n":[1]},"last_sync_at":-9,"notes":["n1","n2"],"cloud_urls":{"o":"https://x/o"}})",
       R"({"enabled":true,"use_cloud_overlays":false,"since":0,"docs":{"a":{"version":1,"hash":"h"},)"
       R"("b":{"version":3,"hash":"x"}},"last_sync_at":-9,"last_error":{"code":"x","n":[1]},"notes":["n1","n2"],)"
       R"("cloud_urls":{"o":"https://x/o"}})"},
      {R"({"last_error":"text","last_sync_at":null})",
       R"({"enabled":false,"use_cloud_overlays":false,"since":0,"docs":{},"last_sync_at":null,"last_error":"text",)"
       R"("notes":[],"cloud_urls":{}})"},
      {R"({"docs":{"a":{"version":1}}})", "error: docs.a: missing field `hash` at line 1 column 26"},
      {R"({"docs":{"a":{}}})", "error: docs.a: missing field `version` at line 1 column 15"},
      {R"({"docs":{"a":[1]}})", "error: docs.a: invalid length 1, expected struct Seen with 2 elements at line 1 column 16"},
      {R"({"docs":{"a":[1,"h",2]}})", "error: docs.a: trailing characters at line 1 column 21"},
      {R"({"docs":{"a":{"version":2.0,"hash":"h"}}})",
       "error: docs.a.version: invalid type: floating point `2.0`, expected i64 at line 1 column 27"},
      {R"({"docs":{"a":{"version":1e3,"hash":"h"}}})",
       "error: docs.a.version: invalid type: floating point `1000.0`, expected i64 at line 1 column 27"},
      {R"({"docs":{"a":{"version":1,"hash":null}}})",
       "error: docs.a.hash: invalid type: null, expected a string at line 1 column 37"},
      {R"({"docs":{"a":{"version":1,"hash":"h","hash":"h"}}})",
       "error: docs.a: duplicate field `hash` at line 1 column 43"},
      {R"({"docs":[]})", "error: docs: invalid type: sequence, expected a map at line 1 column 9"},
      {R"({"enabled":null})", "error: enabled: invalid type: null, expected a boolean at line 1 column 15"},
      {R"({"notes":null})", "error: notes: invalid type: null, expected a sequence at line 1 column 13"},
      {R"({"cloud_urls":{"o":1}})", "error: cloud_urls.o: invalid type: integer `1`, expected a string at line 1 column 20"},
      {R"({"since":1,"since":1})", "error: duplicate field `since` at line 1 column 18"},
      {"0", "error: invalid type: integer `0`, expected struct SyncState at line 1 column 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(reread(c.input), c.outcome) << c.input;
  EXPECT_EQ(value_outcome<SyncState>(R"({"docs":{"a":[1]}})"), "invalid length 1, expected struct Seen with 2 elements");
}

TEST(SyncState, CloudUrlsWriteEveryEntryOnce) {
  SyncState s;
  s.cloud_urls = {{"alerts", "https://relay/a"}, {"goal", "https://relay/g"}, {"chat", "https://relay/c\"q"}};
  auto back = read_sync_state(write_sync_state(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);

  std::string out;
  json::Writer w(out);
  w.begin_object();
  w.key("enabled");
  w.boolean(true);
  json_write_field_cloud_urls(w, s.cloud_urls);
  w.end_object();
  QV_EXPECT_JSON_EQ(out, R"({"enabled":true,"cloud_urls":{"alerts":"https://relay/a","chat":"https://relay/c\"q",)"
                         R"("goal":"https://relay/g"}})");
  EXPECT_EQ(out.rfind(R"({"enabled":true,"cloud_urls":{)", 0), 0u) << out;

  std::string empty;
  json::Writer e(empty);
  e.begin_object();
  json_write_field_cloud_urls(e, {});
  e.end_object();
  EXPECT_EQ(empty, R"({"cloud_urls":{}})");
}

}  // namespace
}  // namespace qv::cloud
