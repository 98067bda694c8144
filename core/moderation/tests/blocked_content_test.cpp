#include "qv/core/moderation/blocked_content.hpp"

#include <gtest/gtest.h>

#include "qv/core/moderation/matching_text.hpp"

namespace qv::moderation {
namespace {

// A made-up term stands in for the built-in ones.
const std::array<Digest16, 1> kZorblax{digest16("zorblax")};
const std::array<Digest16, 0> kNone{};

bool first_pass(std::string_view text, bool inner) {
  const BlockedContentPass pass{kZorblax,
                                inner ? std::span<const Digest16>(kZorblax) : std::span<const Digest16>(kNone), 12, 14,
                                RunCollapse::ToOne};
  return blocked_content_pass_finds(normalize_for_matching(text), pass);
}

TEST(BlockedContent, Digest16IsTheShaPrefix) {
  // SHA-256("abc") = ba7816bf 8f01cfea 414140de 5dae2223 ...
  const Digest16 expected{0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea,
                          0x41, 0x41, 0x40, 0xde, 0x5d, 0xae, 0x22, 0x23};
  EXPECT_EQ(digest16("abc"), expected);
}

TEST(BlockedContent, SeesThroughDisguises) {
  struct Case {
    std::string_view text;
    bool with_inner;
    bool blocked;
  };
  const Case cases[] = {
      {"ZORBLAX", true, true},
      {"z0rbl4x", true, true},
      {"z o r b l a x", true, true},
      {"zorb lax", true, true},
      {"zo rb la x", true, true},
      {"zo r b la x", true, true},  // "r b" merges first: four neighbours
      {"zzzorrrblaaax", true, true},
      {"zorblaxs", true, true},
      {"superzorblaxed", true, true},
      {"zorblax!!!", true, true},
      {"superzorblaxed", false, false},
      {"zorblax", false, true},
      {"zorblaxs", false, true},
      {"z or bl ax", true, true},
      {"zor bla", true, false},
      {"zor bla x", true, true},
      {"hello there", true, false},
      {"", true, false},
      {"., ?", true, false},
      {"zorb\xE2\x80\x8Blax", true, true},  // the invisible joiner goes before splitting
  };
  for (const Case& c : cases) EXPECT_EQ(first_pass(c.text, c.with_inner), c.blocked) << c.text;
}

TEST(BlockedContent, MatchesBlockedTerm) {
  struct Case {
    std::u32string_view token;
    std::size_t window;
    bool match;
  };
  const Case cases[] = {
      {U"zorblax", 12, true},   {U"xzorblaxx", 12, true},
      {U"xzorblaxx", 6, false},  // the piece is longer than the window
      {U"zorbla", 12, false},   {U"zorblaxs", 5, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matches_blocked_term(c.token, kZorblax, kZorblax, c.window), c.match) << c.window;
  }
}

TEST(BlockedContent, BuiltInListsLeaveOrdinaryTextAlone) {
  const std::string_view texts[] = {"hello everyone, great stream today!",
                                    "gg wp",
                                    "good game",
                                    "Niger is a country",
                                    "snigger",
                                    "cocoon",
                                    "retardant",
                                    "Scunthorpe",
                                    "!!!"};
  for (const std::string_view t : texts) EXPECT_FALSE(contains_blocked_content(t)) << t;
}

}  // namespace
}  // namespace qv::moderation
