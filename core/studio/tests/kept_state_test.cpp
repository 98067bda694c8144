// The kept encoder benchmark result and the unclean-exit recovery record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/core/studio/persisted_studio_bench.hpp"
#include "qv/core/studio/recovered.hpp"
#include "qv/testkit/json_read.hpp"

namespace qv::studio {
namespace {

using testkit::rewrite;
using testkit::text_outcome;
using testkit::value_text;

struct Case {
  std::string (*run)(std::string_view);
  const char* input;
  const char* expected;
};

TEST(KeptState, ReadAndWriteForms) {
  const Case cases[] = {
      {rewrite<PersistedStudioBench>,
       R"({"host_sig":"s","measured_at":-5,"max_mpx_s":2,"encoder_id":"nvenc"})",
       R"({"encoder_id":"nvenc","is_software":false,"max_mpx_s":2.0,"max_sessions_ok":null,"measured_at":-5,"host_sig":"s"})"},
      {rewrite<PersistedStudioBench>, R"(["x264",true,0.5,3,1,"s"])",
       R"({"encoder_id":"x264","is_software":true,"max_mpx_s":0.5,"max_sessions_ok":3,"measured_at":1,"host_sig":"s"})"},
      // The session marker holds only the flags; the lists start empty.
      {rewrite<Recovered>, R"({"record":true,"live":true})",
       R"({"record":true,"replay":false,"live":true,"again":[],"failed":[]})"},
      {rewrite<Recovered>, R"({"again":["record"],"failed":["replay: no disk"]})",
       R"({"record":false,"replay":false,"live":false,"again":["record"],"failed":["replay: no disk"]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(c.input), c.expected) << c.input;
}

TEST(KeptState, ReaderErrorsNameTheRecord) {
  const Case cases[] = {
      {text_outcome<PersistedStudioBench>, R"({"encoder_id":"a","max_mpx_s":1,"measured_at":1})",
       "missing field `host_sig` at line 1 column 48"},
      {text_outcome<PersistedStudioBench>, R"({"encoder_id":"a","max_mpx_s":null,"measured_at":1,"host_sig":""})",
       "max_mpx_s: invalid type: null, expected f64 at line 1 column 34"},
      {text_outcome<PersistedStudioBench>, R"({"max_sessions_ok":-1})",
       "max_sessions_ok: invalid value: integer `-1`, expected u32 at line 1 column 21"},
      {text_outcome<PersistedStudioBench>, "[]",
       "invalid length 0, expected struct PersistedStudioBench with 6 elements at line 1 column 2"},
      {text_outcome<PersistedStudioBench>, R"("x")",
       "invalid type: string \"x\", expected struct PersistedStudioBench at line 1 column 3"},
      {text_outcome<Recovered>, "null", "invalid type: null, expected struct Recovered at line 1 column 4"},
      {text_outcome<Recovered>, R"({"again":"record"})",
       "again: invalid type: string \"record\", expected a sequence at line 1 column 17"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(c.input), c.expected) << c.input;
}

TEST(KeptState, NonFiniteThroughputIsWrittenAsNull) {
  PersistedStudioBench b{.encoder_id = "e", .is_software = true,
                         .max_mpx_s = std::numeric_limits<double>::infinity(),
                         .max_sessions_ok = 2, .measured_at = 7, .host_sig = "h"};
  EXPECT_EQ(value_text(b),
            R"({"encoder_id":"e","host_sig":"h","is_software":true,"max_mpx_s":null,"max_sessions_ok":2,"measured_at":7})");
  EXPECT_NE(text_outcome<PersistedStudioBench>(json::write_text(b)), "ok");
}

}  // namespace
}  // namespace qv::studio
