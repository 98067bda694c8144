#include <gtest/gtest.h>

#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/store/binary_schema.hpp"
#include "qv/store/domain_proof.hpp"
#include "qv/store/import_entry_key.hpp"

namespace qv::store {
namespace {

TEST(IsDomainProofConflict, OnlyA409WithAnObjectProof) {
  struct Case {
    std::uint16_t status;
    const char* body;
    bool expected;
  };
  const Case cases[] = {
      {409, R"({"proof":{"name":"n","host":"h","value":"v"}})", true},
      {409, R"({"proof":{}})", true},
      {409, R"({"proof":"txt"})", false},
      {409, R"({"other":{}})", false},
      {409, R"([{"proof":{}}])", false},
      {400, R"({"proof":{}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(is_domain_proof_conflict(c.status, json::parse(c.body).value()), c.expected);
  }
}

TEST(BinarySchema, IsAStringOfFormatBinary) {
  EXPECT_EQ(json::write_compact(binary_schema()), R"({"format":"binary","type":"string"})");
}

TEST(ImportEntryKey, IdWinsElseTheFallbackUnchanged) {
  EXPECT_EQ(import_entry_key("abc", "text"), "id:abc");
  EXPECT_EQ(import_entry_key(std::nullopt, "id:looks like one"), "id:looks like one");
  EXPECT_EQ(import_entry_key(std::nullopt, ""), "");
}

}  // namespace
}  // namespace qv::store
