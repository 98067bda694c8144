#include <gtest/gtest.h>

#include "qv/core/events/event_dedupe_key.hpp"

namespace qv {
namespace {

Actor person(std::string login) {
  Actor a;
  a.id = "id-" + login;
  a.login = login;
  a.display_name = login;
  return a;
}

Event at(EventKind kind, std::int64_t ms, std::optional<std::string> source_id = std::nullopt) {
  Event e;
  e.kind = std::move(kind);
  e.occurred_at = ms;
  e.source_id = std::move(source_id);
  return e;
}

kinds::Tip tip(std::int64_t minor) {
  kinds::Tip t;
  t.actor = person("ann");
  t.money = {minor, "USD"};
  t.payment_ref = "pay_1";
  return t;
}

TEST(EventIdentityKey, SameAndDifferent) {
  struct Case {
    std::string_view name;
    Event a;
    Event b;
    bool equal;
  };
  const Case cases[] = {
      {"two follows in one second", at(kinds::Follow{person("ann")}, 5'000), at(kinds::Follow{person("ann")}, 5'999),
       true},
      {"the follow a second later", at(kinds::Follow{person("ann")}, 5'000), at(kinds::Follow{person("ann")}, 6'000),
       false},
      {"another follower", at(kinds::Follow{person("ann")}, 5'000), at(kinds::Follow{person("bob")}, 5'000), false},
      {"an id never equals a digest", at(tip(500), 5'000, "t-1"), at(tip(500), 5'000), false},
      {"an empty id counts as none", at(tip(500), 5'000, ""), at(tip(500), 5'000), true},
      {"the same id, other content", at(tip(500), 5'000, "t-1"), at(tip(900), 9'000, "t-1"), true},
      {"tips of other amounts", at(tip(500), 5'000), at(tip(501), 5'000), false},
      {"raids with 10 and 11 viewers", at(kinds::Raid{person("ch"), 10}, 5'000),
       at(kinds::Raid{person("ch"), 11}, 5'000), false},
      {"viewer counts have no person", at(kinds::ViewerCount{10}, 5'000), at(kinds::ViewerCount{99}, 5'500), true},
      {"kinds differ", at(kinds::Follow{person("ann")}, 5'000), at(kinds::Unban{person("ann")}, 5'000), false},
      // Whole seconds are cut toward zero: -999 ms and 999 ms share second 0.
      {"seconds truncate toward zero", at(kinds::StreamOffline{}, -999), at(kinds::StreamOffline{}, 999), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(event_identity_key(c.a) == event_identity_key(c.b), c.equal) << c.name;
  }

  Event on_kick = at(kinds::Follow{person("ann")}, 5'000);
  on_kick.platform = Platform::Kick;
  EXPECT_NE(event_identity_key(on_kick), event_identity_key(at(kinds::Follow{person("ann")}, 5'000)));
}

// The digest's bytes are fixed: the kind's name, end bytes and the little-endian second.
TEST(EventIdentityKey, DigestBytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  const auto add = [&](unsigned char b) {
    h ^= b;
    h *= 0x100000001b3ULL;
  };
  for (const char c : std::string_view("viewer_count")) add(static_cast<unsigned char>(c));
  add(0xFF);
  for (int i = 0; i < 8; ++i) add(i == 0 ? 7 : 0);
  const DedupeKey key = event_identity_key(at(kinds::ViewerCount{1}, 7'500));
  EXPECT_TRUE(key.hashed);
  EXPECT_EQ(key.hash, h);
}

}  // namespace
}  // namespace qv
