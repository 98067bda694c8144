// Store trust: the signed file name binding, item ids, link versions and the two
// error builders.
#include "qv/engine/state/store_trust.hpp"

#include <gtest/gtest.h>

#include <string>

#include "qv/errors/api_error.hpp"

namespace qv::engine {
namespace {

TEST(StoreTrust, SignatureMustNameTheCatalogFile) {
  struct Case {
    const char* name;
    Result<SignedCatalog, std::string> check;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {"catalogue", SignedCatalog{"store-catalog.json", 1700000000}, ""},
      {"other file", SignedCatalog{"plugins.json", 1700000000}, "the signature is for another catalog"},
      {"case differs", SignedCatalog{"Store-catalog.json", 1}, "the signature is for another catalog"},
      {"check fails", fail(std::string("the catalog's signature doesn't match")),
       "the catalog's signature doesn't match"},
  };
  for (const auto& c : cases) {
    std::string seen;
    auto check = [&](std::string_view key, std::string_view sig, std::string_view bytes) {
      seen = std::string(key) + "|" + std::string(sig) + "|" + std::string(bytes);
      return c.check;
    };
    auto r = verify_catalog_signature(check, "KEY", "SIG", "{}");
    EXPECT_EQ(seen, "KEY|SIG|{}") << c.name;
    if (c.refusal.empty()) {
      ASSERT_TRUE(r.has_value()) << c.name;
      EXPECT_EQ(r->timestamp, 1700000000) << c.name;
    } else {
      ASSERT_FALSE(r.has_value()) << c.name;
      EXPECT_EQ(r.error(), c.refusal) << c.name;
    }
  }
}

TEST(StoreTrust, ItemIds) {
  struct Case {
    std::string id;
    bool valid;
  } cases[] = {
      {"ab", false},
      {"-abc", false},
      {"_abc", false},
      {"a..b", false},
      {"aBc", false},
      {std::string(81, 'a'), false},
      {"", false},
      {"caf\xc3\xa9", false},
      {"a b", false},
      {"a/b", false},
      {"a.b", true},
      {"9-lives_2", true},
      {std::string(80, 'z'), true},
      {"a.b.c", true},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_store_id(c.id), c.valid) << c.id;
}

TEST(StoreTrust, LinkVersion) {
  const VersionParser any_digits_and_dots = [](std::string_view v) {
    return v.find_first_not_of("0123456789.") == std::string_view::npos;
  };
  struct Case {
    std::string value;
    bool ok;
  } cases[] = {
      {"1.2.3", true}, {std::string(32, '1'), true}, {std::string(33, '1'), false}, {"", false}, {"1.x", false},
  };
  for (const auto& c : cases) {
    auto r = check_link_version(c.value, any_digits_and_dots);
    EXPECT_EQ(r.has_value(), c.ok) << c.value;
    if (!c.ok) {
      EXPECT_EQ(r.error(), "uri.v: bad version \"" + c.value + "\"");
    }
  }
}

TEST(StoreTrust, ErrorBuilders) {
  auto missing = missing_creator_error(nullptr);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(ApiError::from_engine_error(missing.error()).status, 500);
  EXPECT_EQ(ApiError::from_engine_error(missing.error()).code, "internal");
  EXPECT_EQ(missing.error().text(), EngineError(EngineError::Internal{"verified item missing creator"}).text());
  community::StoreCreator creator;
  auto present = missing_creator_error(&creator);
  ASSERT_TRUE(present.has_value());
  EXPECT_EQ(*present, &creator);

  const ApiError api = ApiError::from_engine_error(api_error_with_message(409, "stale", "Built 3 times.", "Wait."));
  EXPECT_EQ(api, ApiError::new_(409, "stale", "Built 3 times.", "Wait."));
}

}  // namespace
}  // namespace qv::engine
