// The manifests of design files and data packs: reading rules and the pretty files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "qv/core/designs/design_file_manifest.hpp"
#include "qv/core/designs/pack_manifest.hpp"
#include "read_outcome.hpp"

namespace qv::designs {
namespace {

using namespace qv::designs::testing;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kHead = R"("format":"quordesign","version":1,"app_version":"4.1.1","created_at":17)";

TEST(DesignFileManifest, ReadsTheEntry) {
  using design_file::Manifest;
  const ReadCase cases[] = {
      {text_message<Manifest>, "{" + kHead + R"(,"name":"N","kind":"alert","designs":1})", "ok"},
      {text_message<Manifest>, "{" + kHead + R"(,"name":"N","kind":"alert","designs":1,"note":[{}]} )", "ok"},
      {text_message<Manifest>, R"({"format":"quordesign","version":-1})", "invalid value: integer `-1`, expected u32"},
      {text_message<Manifest>, R"({"version":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {text_message<Manifest>, R"({"version":1.0})", "invalid type: floating point `1.0`, expected u32"},
      {text_message<Manifest>, R"({"designs":[{}]})", "invalid type: sequence, expected u64"},
      {text_message<Manifest>, R"({"designs":-2})", "invalid value: integer `-2`, expected u64"},
      {text_message<Manifest>, "{" + kHead + R"(,"designs":1})", "missing field `name`"},
      {text_message<Manifest>, "{" + kHead + R"(,"name":"N","kind":"k","designs":1,"files":{"a.png":{"sha256":"x"}}})",
       "missing field `bytes`"},
      {text_message<Manifest>, "{" + kHead + R"(,"format":"x"})", "duplicate field `format`"},
      {text_message<Manifest>, R"(["quordesign",1,"4.1.1",17,"N","scene",1])", "ok"},
      {text_message<Manifest>, R"(["quordesign",1,"4.1.1",17,"N","scene"])",
       "invalid length 6, expected struct Manifest with 8 elements"},
      {text_message<Manifest>, "{" + kHead + R"(,"name":"N","kind":"alert","designs":1} {})", "trailing characters"},
  };
  expect_outcomes(cases);
  EXPECT_TRUE(Manifest::read("{" + kHead + R"(,"name":"N","kind":"alert","designs":1})")->files.empty());
}

TEST(DesignFileManifest, WritesThePrettyFile) {
  design_file::Manifest m{"quordesign", 1, "4.1.1", 1765000000000, "Molten \"plate\"", "alert", 1, {}};
  m.files.emplace("media/b.webm", design_file::FileEntry{"bb", 2048, "video/webm"});
  m.files.emplace("media/a.png", design_file::FileEntry{"aa", 0, "image/png"});
  EXPECT_EQ(m.write_pretty(), fixture("design_file_manifest.json"));
  EXPECT_EQ(*design_file::Manifest::read(m.write_pretty()), m);

  m.files.clear();
  EXPECT_NE(m.write_pretty().find("\"files\": {}\n}"), std::string::npos);
}

TEST(PackManifest, ReadsAndWritesThePrettyFile) {
  using pack::Manifest;
  const ReadCase cases[] = {
      {text_message<Manifest>, R"({"format":"quorpack","version":0,"app_version":"1","created_at":0,"counts":{},"note":1})",
       "ok"},
      {text_message<Manifest>, R"({"format":"quorpack","version":1,"app_version":"1","created_at":0,"counts":{"x":"7"}})",
       "ok"},
      {text_message<Manifest>, R"({"format":"quorpack","version":-1,"app_version":"1","created_at":0,"counts":{}})",
       "invalid value: integer `-1`, expected u32"},
      {text_message<Manifest>, R"({"format":"quorpack","version":1,"app_version":"1","created_at":0})",
       "missing field `counts`"},
      {text_message<Manifest>, R"({"format":"a","format":"b"})", "duplicate field `format`"},
      {text_message<Manifest>, R"(["quorpack",1,"4.1.1",0,{}])", "ok"},
      {text_message<Manifest>, R"(["quorpack",1,"4.1.1",0])", "invalid length 4, expected struct Manifest with 5 elements"},
  };
  expect_outcomes(cases);

  Manifest m{"quorpack", 1, "4.1.1", 1765000000000, {}};
  m.counts.emplace("viewers", 3);
  m.counts.emplace("media_files", 0);
  m.counts.emplace("alert_rules", 12);
  EXPECT_EQ(write_pack_manifest(m), fixture("pack_manifest.json"));
  EXPECT_EQ(*Manifest::read(write_pack_manifest(m)), m);
  m.counts.clear();
  EXPECT_EQ(m.write_pretty(),
            "{\n  \"format\": \"quorpack\",\n  \"version\": 1,\n  \"app_version\": \"4.1.1\",\n"
            "  \"created_at\": 1765000000000,\n  \"counts\": {}\n}");
}

}  // namespace
}  // namespace qv::designs
