// The helpers route handlers share: path and query values, upload and pack errors,
// local-only checks.
#include <gtest/gtest.h>

#include "qv/server/routes/lan_address.hpp"
#include "qv/server/routes/local_only.hpp"
#include "qv/server/routes/path_values.hpp"
#include "qv/server/routes/query_values.hpp"
#include "qv/server/routes/upload_errors.hpp"

namespace qv {
inline void PrintTo(const ApiError& e, std::ostream* os) {
  *os << e.status << " " << e.code << " \"" << e.message << "\" hint=" << e.hint.value_or("(none)");
}
}  // namespace qv

namespace qv::server {
namespace {

ApiError err(int status, std::string_view code, std::string message, std::optional<std::string> hint = {}) {
  return ApiError{static_cast<std::uint16_t>(status), code, std::move(message), std::move(hint), std::nullopt};
}

TEST(PathValues, PositiveIds) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> id;
  };
  const Case cases[] = {
      {"7", 7},  {"+7", 7},  {"9223372036854775807", INT64_MAX}, {"0", {}}, {"-3", {}}, {"07x", {}}, {"", {}},
      {"+", {}}, {" 7", {}}, {"9223372036854775808", {}}};
  for (const auto& c : cases) {
    auto r = parse_positive_id(c.text, "quote");
    if (c.id) {
      ASSERT_TRUE(r.has_value()) << c.text;
      EXPECT_EQ(*r, *c.id);
      continue;
    }
    ASSERT_FALSE(r.has_value()) << c.text;
    EXPECT_EQ(r.error(),
              err(404, "not_found", "That quote doesn't exist.", "Reload the page; it may have been deleted."));
  }
}

TEST(PathValues, Names) {
  EXPECT_EQ(parse_platform("youtube").value(), Platform::YouTube);
  EXPECT_EQ(parse_platform("tips").error(),
            err(400, "invalid", "\"tips\" isn't a platform; use twitch, youtube, kick or facebook."));
  EXPECT_FALSE(parse_platform("Twitch").has_value());
  EXPECT_EQ(parse_alert_platform("tips").value(), Platform::Tips);
  EXPECT_EQ(parse_alert_platform("facebook").error(),
            err(400, "invalid", "\"facebook\" isn't an alert platform; use twitch, youtube, kick or tips."));
  EXPECT_EQ(parse_design_kind("widget").value(), designs::DesignKind::Widget);
  EXPECT_EQ(parse_design_kind("Alert").error(),
            err(400, "invalid", "kind: \"Alert\" isn't a design kind; use alert, theme, scene or widget."));
}

TEST(QueryValues, TimesAndCounts) {
  const std::int64_t now = 1'700'000'000'000;
  const auto q = [](std::string raw) { return http::parse_query(raw); };
  struct Case {
    std::string query;
    std::optional<std::int64_t> value;  // when accepted
    bool ok;
  };
  const std::string unix_msg = "from: a time in Unix milliseconds, not in the future.";
  const Case unix_cases[] = {
      {"from=" + std::to_string(now + 60'000), now + 60'000, true},
      {"from=" + std::to_string(now + 60'001), {}, false},
      {"from=-1", {}, false},
      {"from=", {}, true},
      {"from=%20%E2%80%83", {}, true},  // white space alone counts as empty
      {"from=+%2012%20", 12, true},
      {"", {}, true},
      {"from=1.5", {}, false},
  };
  for (const auto& c : unix_cases) {
    auto r = query_unix_ms(q(c.query), "from", now);
    ASSERT_EQ(r.has_value(), c.ok) << c.query;
    if (c.ok) {
      EXPECT_EQ(*r, c.value) << c.query;
    } else {
      EXPECT_EQ(r.error(), err(400, "invalid", unix_msg)) << c.query;
    }
  }
  // Before 1970 "now" is 0, so only 0 to 60000 pass.
  EXPECT_TRUE(query_unix_ms(q("from=60000"), "from", -5).has_value());
  EXPECT_FALSE(query_unix_ms(q("from=60001"), "from", -5).has_value());

  const Case since_cases[] = {
      {"since=-5", -5, true},
      {"since=" + std::to_string(now), now, true},
      {"since=" + std::to_string(now + 1), {}, false},
      {"since=", {}, false},
      {"", {}, true},
      {"since=%205", {}, false},
  };
  for (const auto& c : since_cases) {
    auto r = since_param(q(c.query), now);
    ASSERT_EQ(r.has_value(), c.ok) << c.query;
    if (c.ok) {
      EXPECT_EQ(*r, c.value) << c.query;
    } else {
      EXPECT_EQ(r.error(), err(400, "invalid", "since: a time in Unix milliseconds, not in the future."));
    }
  }

  EXPECT_EQ(query_millis(q("to=0"), "to").value(), 0);
  EXPECT_EQ(query_millis(q("to=-1"), "to").error(), err(400, "invalid", "to: a time in milliseconds."));
  EXPECT_EQ(query_millis(q("to=%20"), "to").value(), std::nullopt);
}

TEST(QueryValues, CanvasAndHistory) {
  EXPECT_EQ(canvas_param(http::parse_query("")).value(), golive::Canvas::Main);
  EXPECT_EQ(canvas_param(http::parse_query("canvas=vertical")).value(), golive::Canvas::Vertical);
  for (const char* raw : {"canvas=Vertical", "canvas="}) {
    auto r = canvas_param(http::parse_query(raw));
    ASSERT_FALSE(r.has_value()) << raw;
    EXPECT_EQ(ApiError::from_engine_error(r.error()), err(400, "invalid", "canvas: \"main\" or \"vertical\"."));
  }
  auto all = history_filter(http::parse_query("platform=kick&from=5&to=9"));
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->platform, Platform::Kick);
  EXPECT_EQ(all->from, 5);
  EXPECT_EQ(all->to, 9);
  auto none = history_filter(http::parse_query("platform="));
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->platform.has_value());
  // The first failure is answered: the platform before the times.
  EXPECT_EQ(history_filter(http::parse_query("platform=x&from=-1")).error().message,
            "\"x\" isn't a platform; use twitch, youtube, kick or facebook.");
  EXPECT_EQ(history_filter(http::parse_query("from=-1&to=-1")).error().message, "from: a time in milliseconds.");
}

TEST(UploadErrors, Table) {
  const http::MultipartFailure too_big{413, "limit"};
  const http::MultipartFailure broken{400, "stream ended early"};
  struct Case {
    ApiError (*member)(const http::MultipartFailure&);
    ApiError on_413;
    ApiError on_400;
  };
  const Case cases[] = {
      {&media_upload_error,
       err(413, "too_large", "Videos can be up to 50 MB.", "Compress the file or pick a shorter one."),
       err(400, "invalid", "The upload couldn't be read: stream ended early")},
      {&pack_upload_error,
       err(413, "too_large", "Packs can be up to 2 GB.",
           "Remove large videos from the media library on the other computer, then export again."),
       err(400, "invalid", "The upload didn't arrive whole: stream ended early",
           "Try again; if it keeps failing, export the pack again.")},
      {&import_upload_error,
       err(413, "too_large", "The upload is too big: each file can be up to 10 MB.",
           "Export only the columns you need, or split the file, then try again."),
       err(400, "invalid", "The upload didn't arrive whole: stream ended early", "Pick the files again and retry.")},
      {&design_upload_error,
       err(413, "too_large", "Design files can be up to 100 MB.",
           "Remove large videos from the design, then export it again."),
       err(400, "invalid", "The upload didn't arrive whole: stream ended early",
           "Try again; if it keeps failing, get the file again.")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.member(too_big), c.on_413);
    EXPECT_EQ(c.member(broken), c.on_400);
  }
  EXPECT_EQ(too_large_video("That video is too long."),
            err(413, "too_large", "That video is too long.", "Compress the file or pick a shorter one."));
}

TEST(UploadErrors, PackErrors) {
  using P = store::PackError;
  const std::string pick = "Pick a .quorpack file you exported from Quorvel.";
  struct Case {
    P error;
    ApiError answer;
  };
  const Case cases[] = {
      {P{P::NotAPack{}}, err(415, "bad_pack", "That file isn't a .quorpack.", pick)},
      {P{P::Damaged{"bad zip"}}, err(415, "damaged_pack", "The pack is damaged: bad zip",
                                     "The file may not have finished downloading or copying. Export it again.")},
      {P{P::TooNew{9}}, err(422, "pack_too_new",
                            "This pack was made by a newer Quorvel (pack version 9). Update Quorvel, then import it.",
                            "Update Quorvel, then import the pack again.")},
      {P{P::TooLarge{"Packs can be up to 2 GB."}}, err(413, "too_large", "Packs can be up to 2 GB.")},
      {P{P::UnsafeName{"../x"}}, err(415, "bad_pack", "The pack has an unsafe file name: ../x", pick)},
  };
  for (const auto& c : cases) EXPECT_EQ(from_pack_error(c.error), c.answer);
}

TEST(LocalOnly, Callers) {
  using Peer = std::optional<http::PeerAddress>;
  const Peer loop{http::PeerAddress{"127.0.0.1", 5000}};
  const Peer loop8{http::PeerAddress{"127.8.9.1", 5000}};
  const Peer v6{http::PeerAddress{"::1", 5000}};
  const Peer mapped{http::PeerAddress{"::ffff:127.0.0.1", 5000}};
  const Peer lan{http::PeerAddress{"192.168.1.5", 5000}};
  const Peer lan_mapped{http::PeerAddress{"::ffff:192.168.1.5", 5000}};
  const Peer none;
  struct Case {
    Peer peer;
    bool remote;
    bool local;
  };
  const Case cases[] = {{loop, false, true},        {loop8, false, true}, {v6, false, true},
                        {mapped, false, true},      {none, false, true},  {lan, false, false},
                        {lan_mapped, false, false}, {loop, true, false},  {none, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(require_local_store_caller(c.peer, c.remote).has_value(), c.local);
    EXPECT_EQ(require_local_api_keys_caller(c.peer, c.remote).has_value(), c.local);
  }
  EXPECT_EQ(require_local_store_caller(lan, false).error(),
            err(403, "forbidden", "Installing from the Store is done at this computer.",
                "Open Quorvel on the PC to install, update or remove Store items."));
  EXPECT_EQ(require_local_api_keys_caller(lan, false).error(),
            err(403, "forbidden", "API keys are managed on this computer, not from another device."));
  EXPECT_EQ(require_local_api_keys_caller(loop, true).error(),
            err(403, "forbidden", "API keys are managed on this computer, not over remote access."));
}

TEST(LanAddress, OffGivesTheLocalAddress) {
  const auto off = lan_base_url(http::OriginPolicy{{}, 47821, false}, "http://127.0.0.1:47821");
  EXPECT_EQ(off.base_url, "http://127.0.0.1:47821");
  EXPECT_FALSE(off.lan);
  // With LAN on, the answer is either a LAN address with the port or the fallback.
  const auto on = lan_base_url(http::OriginPolicy{{}, 47821, true}, "http://127.0.0.1:47821");
  if (on.lan) {
    EXPECT_TRUE(on.base_url.starts_with("http://") && on.base_url.ends_with(":47821")) << on.base_url;
    EXPECT_FALSE(on.base_url.starts_with("http://127.")) << on.base_url;
  } else {
    EXPECT_EQ(on.base_url, "http://127.0.0.1:47821");
  }
}

}  // namespace
}  // namespace qv::server
