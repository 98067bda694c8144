#include "qv/engine/keychain/keychain_error.hpp"

#include <gtest/gtest.h>

#include "qv/engine/keychain/broadcast_privacy.hpp"
#include "qv/engine/keychain/relay_error.hpp"

namespace qv::engine {
namespace {

TEST(KeychainError, ShowsEachVariantsTextWithNothingAdded) {
  struct Case {
    KeychainError error;
    std::string text;
  };
  const Case cases[] = {
      {KeychainError::unavailable("no D-Bus"), "this computer's keychain isn't available: no D-Bus"},
      {KeychainError::refused("locked"), "the keychain refused: locked"},
      {KeychainError::refused(""), "the keychain refused: "},
      {KeychainError::file_unusable("reading", "permission denied"),
       "Quorvel's private settings file couldn't be used (reading): permission denied"},
      {KeychainError::file_damaged("bad header"),
       "Quorvel's private settings file is damaged (bad header). Nothing was changed. Quit Quorvel, move that file "
       "somewhere else, then reconnect your accounts."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.fmt(), c.text);
}

TEST(BroadcastPrivacy, OnlyTheExactLowerCaseNamesLeaveUnlisted) {
  struct Case {
    std::string_view setting;
    BroadcastPrivacy privacy;
  };
  const Case cases[] = {
      {"private", BroadcastPrivacy::Private},   {"public", BroadcastPrivacy::Public},
      {"unlisted", BroadcastPrivacy::Unlisted}, {"Private", BroadcastPrivacy::Unlisted},
      {"PUBLIC", BroadcastPrivacy::Unlisted},   {"", BroadcastPrivacy::Unlisted},
      {"public ", BroadcastPrivacy::Unlisted},
  };
  for (const auto& c : cases) EXPECT_EQ(broadcast_privacy(c.setting), c.privacy) << c.setting;
}

TEST(RelayError, BothBuildersShareStatusCodeAndHintAndDifferOnlyInCause) {
  const ApiError unreachable = relay_unreachable_error("dns error: no such host");
  const ApiError unreadable = relay_unreadable_answer_error();
  const std::string hint = "Check your internet connection and try again. Everything else in Quorvel keeps working.";
  for (const ApiError* e : {&unreachable, &unreadable}) {
    EXPECT_EQ(e->status, 502);
    EXPECT_EQ(e->code, "relay_unreachable");
    EXPECT_EQ(e->hint, hint);
    EXPECT_EQ(e->retry_after, std::nullopt);
  }
  EXPECT_EQ(unreachable.message, "Couldn't reach the Quorvel relay: dns error: no such host");
  EXPECT_EQ(unreadable.message, "Couldn't reach the Quorvel relay: it sent an answer Quorvel can't read");
}

}  // namespace
}  // namespace qv::engine
