// The product account's status answers, forgetting the session, session revocation and
// the remote tunnel wish.
#include <deque>
#include <string>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

#include "cloud_fixture.hpp"
#include "qv/engine/cloud/quor_account.hpp"
#include "qv/engine/cloud/remote_tunnel.hpp"
#include "qv/engine/settings/service_settings.hpp"
#include "qv/json/write.hpp"
#include "qv/log/capture.hpp"

namespace qv::engine::test {
namespace {

constexpr std::string_view kToken = "qvs_sess42.secret-part";

// Answers requests from a script, first in first out, and remembers each request.
class FakeRelay final : public AccountRelay {
 public:
  struct Call {
    std::string method;
    std::string path;
    std::string session;
  };

  boost::asio::awaitable<Result<json::Value, EngineError>> request(std::string method, std::string path,
                                                                   std::optional<json::Value>,
                                                                   std::string session) override {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::move(method), std::move(path), std::move(session)});
    if (answers_.empty()) co_return fail(EngineError(EngineError::Internal{"no scripted answer"}));
    auto next = std::move(answers_.front());
    answers_.pop_front();
    co_return next;
  }

  void answer(Result<json::Value, EngineError> next) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(next));
  }
  [[nodiscard]] std::vector<Call> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::deque<Result<json::Value, EngineError>> answers_;
  std::vector<Call> calls_;
};

EngineError relay_error(std::uint16_t status, std::string_view code, std::string message, std::string hint) {
  return EngineError(ApiError::new_(status, code, std::move(message), std::move(hint)));
}

json::Value relay_account() {
  return json::parse(R"({"account":{"email":"a@example.com","plan":"free"},"csrf_token":"csrf-secret"})").value();
}

std::string compact(const json::Value& v) { return json::write_compact(v); }

class AccountTest : public CloudTest {
 protected:
  void store_session() { ASSERT_TRUE(secrets_->set(kAccountSessionEntry, kToken)); }
  json::Value status(bool refresh) { return run(account_->account_status(refresh)); }
  // A cached status as the relay last gave it.
  void cache_status(std::int64_t checked_at, std::string_view state = "signed_in", bool stale = false) {
    put_setting(kAccountCacheKey, compact(json::Value(json::Object{{"account", json::Value("cached")},
                                                                   {"checked_at", json::Value(checked_at)},
                                                                   {"stale", json::Value(stale)},
                                                                   {"state", json::Value(state)}})));
  }

  std::shared_ptr<FakeRelay> relay_ = std::make_shared<FakeRelay>();
  std::shared_ptr<QuorAccount> account_ = std::make_shared<QuorAccount>(engine(), clock_, relay_);
};

TEST_F(AccountTest, SignedOutAnswers) {
  EXPECT_EQ(compact(status(false)), R"({"error":null,"state":"signed_out"})");

  account_->sign_in_slot().lock()->last_failure = SignInFailure{"The sign-in timed out.", "Press Sign in to try again."};
  EXPECT_EQ(compact(status(true)),
            R"({"error":{"hint":"Press Sign in to try again.","message":"The sign-in timed out."},"state":"signed_out"})");

  store_session();
  secrets_->broken = true;
  EXPECT_EQ(compact(status(true)),
            R"({"error":{"hint":"Unlock the keychain (or allow Quorvel to use it), then try again.",)"
            R"("message":"Quorvel couldn't use this computer's keychain: )" +
                KeychainError::unavailable("the keychain is locked").fmt() + R"("},"state":"signed_out"})");
  EXPECT_TRUE(relay_->calls().empty());
}

TEST_F(AccountTest, PendingWhileASignInRunsEvenWithASessionStored) {
  store_session();
  boost::asio::io_context idle;  // never run: the sign-in stays under way
  {
    auto slot = account_->sign_in_slot().lock();
    slot->flow = rt::spawn_abortable(idle.get_executor(), [] () -> boost::asio::awaitable<void> { co_return; }());
    slot->started_at = 1234;
    slot->url = "https://sign.example/start";
    slot->expires_at = json::Value(99);
  }
  EXPECT_EQ(compact(status(true)),
            R"({"expires_at":99,"started_at":1234,"state":"pending","url":"https://sign.example/start"})");
  EXPECT_TRUE(relay_->calls().empty());
  account_->sign_in_slot().lock()->flow.reset();
}

TEST_F(AccountTest, FreshAnswerIsCachedWithoutTheCsrfToken) {
  store_session();
  relay_->answer(relay_account());
  const json::Value got = status(false);
  const std::string expected = R"({"account":{"email":"a@example.com","plan":"free"},"checked_at":)" +
                               std::to_string(clock_.now_ms()) + R"(,"stale":false,"state":"signed_in"})";
  EXPECT_EQ(compact(got), expected);
  EXPECT_EQ(setting(kAccountCacheKey), expected);
  const auto calls = relay_->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "GET");
  EXPECT_EQ(calls[0].path, "/v1/account");
  EXPECT_EQ(calls[0].session, kToken);
  EXPECT_EQ(setting(kAccountCacheKey)->find(std::string(kToken)), std::string::npos);

  // Within 15 minutes the cached answer stands in for the relay.
  EXPECT_EQ(compact(status(false)), expected);
  EXPECT_EQ(relay_->calls().size(), 1u);
}

TEST_F(AccountTest, CacheFreshness) {
  store_session();
  const std::int64_t now = clock_.now_ms();
  struct Case {
    const char* name;
    std::int64_t checked_at;
    const char* state;
    bool stale;
    bool fresh;
  };
  const Case cases[] = {
      {"899,999 ms old", now - 899'999, "signed_in", false, true},
      {"900,000 ms old", now - 900'000, "signed_in", false, false},
      {"from the future", now + 60'000, "signed_in", false, true},
      {"stale", now, "signed_in", true, false},
      {"another state", now, "Signed_in", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cache_status(c.checked_at, c.state, c.stale);
    const std::size_t before = relay_->calls().size();
    if (!c.fresh) relay_->answer(relay_account());
    const json::Value got = status(false);
    EXPECT_EQ(relay_->calls().size(), before + (c.fresh ? 0 : 1));
    if (c.fresh) {
      EXPECT_EQ(*got.find("account"), json::Value("cached"));
    }
  }
}

TEST_F(AccountTest, CheckedAtThatIsNoUsableIntegerCountsAsZero) {
  store_session();
  for (const char* at : {R"("5")", "1.5", "18446744073709551615", "null"}) {
    SCOPED_TRACE(at);
    put_setting(kAccountCacheKey, std::string(R"({"checked_at":)") + at + R"(,"stale":false,"state":"signed_in"})");
    const std::size_t before = relay_->calls().size();
    relay_->answer(relay_account());
    (void)status(false);
    EXPECT_EQ(relay_->calls().size(), before + 1);
  }
}

TEST_F(AccountTest, RelayFailuresFallBackToTheCacheMarkedStale) {
  store_session();
  cache_status(clock_.now_ms());
  relay_->answer(fail(relay_error(503, "relay_unreachable", "Couldn't reach Quorvel's servers: timeout", "Check")));
  EXPECT_EQ(compact(status(true)),
            R"({"account":"cached","checked_at":)" + std::to_string(clock_.now_ms()) +
                R"(,"error":{"hint":"Showing what Quorvel last saw.","message":"Couldn't reach Quorvel's servers: timeout"},)"
                R"("stale":true,"state":"signed_in"})");
  EXPECT_EQ(*setting_value(kAccountCacheKey).find("stale"), json::Value(false)) << "only the answer is stale";

  // An error that is no API error shows its display text.
  relay_->answer(fail(EngineError(EngineError::Unavailable{"the engine is busy"})));
  EXPECT_EQ(*status(true).find("error"),
            json::parse(R"({"hint":"Showing what Quorvel last saw.","message":"the engine is busy"})").value());
}

TEST_F(AccountTest, DisabledAndSignedOutAnswersComeFromTheRelaysError) {
  store_session();
  relay_->answer(fail(relay_error(403, "account_disabled", "This account is disabled.", "Contact support.")));
  EXPECT_EQ(compact(status(true)),
            R"({"error":{"hint":"Contact support.","message":"This account is disabled."},"state":"disabled"})");
  EXPECT_FALSE(setting(kAccountCacheKey)) << "nothing is written";
  EXPECT_TRUE(secrets_->has(kAccountSessionEntry));
}

TEST_F(AccountTest, RefusedSessionIsForgottenAndLaterFailuresShowNothingCached) {
  store_session();
  cache_status(clock_.now_ms());
  relay_->answer(fail(relay_error(401, "unauthorized", "Unknown session.", "")));
  const json::Value got = status(true);
  EXPECT_EQ(*got.find("state"), json::Value("signed_out"));
  EXPECT_EQ(*got.find("error")->find("message"), json::Value("You're signed out of your Quorvel account."));
  EXPECT_FALSE(secrets_->has(kAccountSessionEntry));
  EXPECT_EQ(setting(kAccountCacheKey), "null");

  // Signed in again, with the relay failing and nothing cached.
  store_session();
  relay_->answer(fail(relay_error(503, "relay_unreachable", "Couldn't reach Quorvel's servers: dns", "")));
  EXPECT_EQ(compact(status(false)),
            R"({"account":null,"error":{"hint":"Try again in a moment.","message":"Couldn't reach Quorvel's servers: dns"},)"
            R"("stale":true,"state":"signed_in"})");
}

TEST_F(AccountTest, WithoutARelayTheStatusSaysSo) {
  auto offline = std::make_shared<QuorAccount>(engine(), clock_, nullptr);
  store_session();
  const json::Value got = run(offline->account_status(true));
  EXPECT_EQ(*got.find("error")->find("message"),
            json::Value("This build of Quorvel has no relay set up, so it can't sign in to an account."));
  EXPECT_EQ(*got.find("stale"), json::Value(true));
}

TEST_F(AccountTest, ForgetClearsTheRowEvenWhenTheKeychainFails) {
  store_session();
  secrets_->broken = true;
  log::LogCapture logs(log::Level::warn);
  EXPECT_TRUE(run(account_->forget_account_session()));
  EXPECT_EQ(logs.with_message("couldn't forget the account session").size(), 1u);
  EXPECT_EQ(setting(kAccountCacheKey), "null");

  break_settings_table();
  auto failed = run(account_->forget_account_session());
  ASSERT_FALSE(failed);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(failed.error().kind));
}

TEST(SessionId, AcceptsOnlyShortAsciiIds) {
  struct Case {
    std::string id;
    bool ok;
  };
  const Case cases[] = {
      {"a", true},
      {std::string(80, 'a'), true},
      {"Ab-9_x", true},
      {"", false},
      {std::string(81, 'a'), false},
      {"a.b", false},
      {"a b", false},
      {"caf\u00e9", false},
  };
  for (const auto& c : cases) {
    auto checked = check_session_id(c.id);
    EXPECT_EQ(static_cast<bool>(checked), c.ok) << c.id;
    if (!checked) {
      EXPECT_EQ(checked.error(), EngineError(EngineError::Invalid{"That session id doesn't look right."}));
    }
  }
}

TEST_F(AccountTest, RevokingSessions) {
  auto bad = run(account_->revoke_account_session("a.b"));
  ASSERT_FALSE(bad);
  EXPECT_TRUE(std::holds_alternative<EngineError::Invalid>(bad.error().kind));

  auto none = run(account_->revoke_account_session("other"));
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(),
            EngineError(ApiError::new_(401, "signed_out", "This PC isn't signed in to a Quorvel account.",
                                       "Press Sign in first.")));

  store_session();
  relay_->answer(json::Value());
  ASSERT_TRUE(run(account_->revoke_account_session("other")));
  ASSERT_EQ(relay_->calls().size(), 1u) << "another session's end leaves the status alone";
  EXPECT_EQ(relay_->calls()[0].method, "DELETE");
  EXPECT_EQ(relay_->calls()[0].path, "/v1/account/sessions/other");

  relay_->answer(json::Value());
  relay_->answer(relay_account());
  ASSERT_TRUE(run(account_->revoke_account_session("sess42")));
  ASSERT_EQ(relay_->calls().size(), 3u) << "ending this PC's own session refreshes the status";
  EXPECT_EQ(relay_->calls()[2].path, "/v1/account");

  relay_->answer(fail(relay_error(502, "relay_error", "The relay failed.", "")));
  auto failed = run(account_->revoke_account_session("other"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), relay_error(502, "relay_error", "The relay failed.", ""));
}

// Whether a wake-up is waiting for the tunnel task's next wait; takes it when it is.
bool take_pending_wake(rt::Notify& wake) {
  boost::asio::io_context io;
  auto woke = std::make_shared<bool>(false);
  boost::asio::co_spawn(
      io, [](rt::Notify& n, std::shared_ptr<bool> flag) -> boost::asio::awaitable<void> {
        co_await n.notified();
        *flag = true;
      }(wake, woke),
      boost::asio::detached);
  io.poll();
  const bool pending = *woke;
  if (!pending) {
    // Let the probe finish; the notification it takes was never the caller's.
    wake.notify_one();
    io.restart();
    io.poll();
  }
  return pending;
}

TEST_F(AccountTest, TunnelWishIsStoredAndWakesOnlyWhenWanted) {
  RemoteTunnel tunnel(engine());
  run(tunnel.set_remote_tunnel(false));
  EXPECT_EQ(setting(kRemoteTunnelKey), R"({"wanted":false})");
  EXPECT_FALSE(take_pending_wake(tunnel.tunnel_wake()));

  run(tunnel.set_remote_tunnel(true));
  run(tunnel.set_remote_tunnel(true));
  EXPECT_EQ(setting(kRemoteTunnelKey), R"({"wanted":true})");
  EXPECT_TRUE(take_pending_wake(tunnel.tunnel_wake()));
  EXPECT_FALSE(take_pending_wake(tunnel.tunnel_wake())) << "two wishes leave one wake-up";
}

TEST_F(AccountTest, TunnelWishThatCantBeSavedStillWakes) {
  RemoteTunnel tunnel(engine());
  break_settings_table();
  log::LogCapture logs(log::Level::warn);
  run(tunnel.set_remote_tunnel(true));
  EXPECT_EQ(logs.with_message("couldn't save the remote tunnel setting").size(), 1u);
  EXPECT_TRUE(take_pending_wake(tunnel.tunnel_wake()));
}

}  // namespace
}  // namespace qv::engine::test
