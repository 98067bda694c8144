// Request bodies naming one of a fixed set of values, the chat targets and the key summary.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/diagnostics/api_key_summary.hpp"
#include "qv/core/diagnostics/request_bodies.hpp"
#include "qv/core/diagnostics/targets.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"

namespace qv::diagnostics {
namespace {

template <class T>
std::string outcome(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r ? std::string("ok") : r.error().text_with_path();
}

struct Case {
  std::string (*read)(std::string_view);
  std::string input;
  std::string expected;
};

TEST(RequestBodies, EnumeratedMembers) {
  const Case cases[] = {
      {outcome<DoBody<ItemAction>>, R"({"do":"rotate180"})", "ok"},
      {outcome<DoBody<ItemAction>>, R"({"do":"rotate_180"})",
       "do: unknown variant `rotate_180`, expected one of `show`, `hide`, `lock`, `unlock`, `fit`, `remove`, `up`, "
       "`down`, `top`, `bottom`, `stretch`, `center`, `reset`, `flip_h`, `flip_v`, `rotate_cw`, `rotate_ccw`, "
       "`rotate180`, `duplicate`, `blend_normal`, `blend_additive`, `blend_subtract`, `blend_screen`, "
       "`blend_multiply`, `blend_lighten`, `blend_darken`, `blend_method_default`, `blend_method_srgb_off`, "
       "`scale_off`, `scale_point`, `scale_bicubic`, `scale_bilinear`, `scale_lanczos`, `scale_area`, "
       "`stream_and_recording`, `stream_only`, `recording_only` at line 1 column 18"},
      {outcome<DoBody<ItemAction>>, R"({"do":{"lock":null}})", "ok"},
      {outcome<DoBody<ItemAction>>, R"({"do":{"lock":true}})",
       "do.lock: invalid type: boolean `true`, expected unit at line 1 column 18"},
      {outcome<DoBody<FilterStep>>, R"({"do":"up"})", "ok"},
      {outcome<DoBody<WebSourceAction>>, R"({"do":"up"})",
       "do: unknown variant `up`, expected one of `interact`, `stop`, `reload` at line 1 column 10"},
      {outcome<DoBody<ItemAction>>, R"({"do":null})", "do: expected value at line 1 column 7"},
      {outcome<DoBody<ItemAction>>, R"({})", "missing field `do` at line 1 column 2"},
      {outcome<DoBody<ItemAction>>, R"({"do":"show","do":"hide"})", "duplicate field `do` at line 1 column 17"},
      {outcome<DoBody<ItemAction>>, R"({"do":"show","note":1})", "ok"},
      {outcome<DoBody<ItemAction>>, R"({"do":"\u0073how"})", "ok"},
      {outcome<DoBody<ItemAction>>, R"([])", "invalid length 0, expected struct DoBody with 1 element at line 1 column 2"},
      {outcome<DoBody<ItemAction>>, R"(["show","hide"])", "trailing characters at line 1 column 9"},
      {outcome<DoBody<ItemAction>>, R"("show")", R"(invalid type: string "show", expected struct DoBody at line 1 column 6)"},
      {outcome<SourceBody>, R"({"source":"cut","note":1})",
       "unknown field `note`, expected `source` at line 1 column 22"},
      {outcome<DoBody<DestinationCanvas>>, R"({"do":"both"})",
       "do: unknown variant `both`, expected `main` or `vertical` at line 1 column 12"},
      {outcome<QuickListBody>, R"({"list":[{"kind":"fade","ms":300},{"kind":"fade","ms":300}],"x":1})", "ok"},
      {outcome<QuickListBody>, R"({})", "missing field `list` at line 1 column 2"},
      {outcome<QuickListBody>, R"({"list":[{"kind":"cut"},{"kind":"fade","ms":-1}]})",
       "list[0]: missing field `ms` at line 1 column 23"},
      {outcome<QuickListBody>, R"([])", "invalid length 0, expected struct QuickListBody with 1 element at line 1 column 2"},
      {outcome<SourceBody>, R"({})", "missing field `source` at line 1 column 2"},
      {outcome<SourceBody>, R"({"source":"cut","source":"canvas"})", "duplicate field `source` at line 1 column 24"},
      {outcome<SourceBody>, R"(["cut"])", "ok"},
      {outcome<SourceBody>, R"([])", "invalid length 0, expected struct SourceBody with 1 element at line 1 column 2"},
      {outcome<SourceBody>, R"(["cut","canvas"])", "trailing characters at line 1 column 8"},
      {outcome<SourceBody>, R"(7)", "invalid type: integer `7`, expected struct SourceBody at line 1 column 1"},
      {outcome<SourceBody>, R"({"source":"both"})",
       "source: unknown variant `both`, expected `canvas` or `cut` at line 1 column 16"},
      {outcome<std::vector<ApiScope>>, R"([])", "ok"},
      {outcome<std::vector<ApiScope>>, R"(["chat","chat"])", "ok"},
      {outcome<std::vector<ApiScope>>, R"(["chat",])", "trailing comma at line 1 column 9"},
      {outcome<std::vector<ApiScope>>, R"("chat")", R"(invalid type: string "chat", expected a sequence at line 1 column 6)"},
      {outcome<std::vector<ApiScope>>, R"(null)", "invalid type: null, expected a sequence at line 1 column 4"},
      {outcome<std::vector<ApiScope>>, R"(["chat","admin"])",
       "[1]: unknown variant `admin`, expected one of `read_only`, `chat`, `alerts`, `studio_control`, `go_live`, "
       "`settings` at line 1 column 15"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.input), c.expected) << c.input;
}

TEST(RequestBodies, DestinationImportAndKeyBodies) {
  const Case cases[] = {
      {outcome<AddBody>, R"({"name":"Mine","url":"srt://h:9000","key":""})", "ok"},
      {outcome<AddBody>, R"({"name":"Mine","url":"u","key":"k","brand":null,"canvas":"vertical"})", "ok"},
      {outcome<AddBody>, R"({"name":"Mine","url":"u","key":"k","note":1})",
       "unknown field `note`, expected one of `name`, `url`, `key`, `brand`, `canvas` at line 1 column 41"},
      {outcome<AddBody>, R"({"name":"Mine","url":"u","key":"k","canvas":"both"})",
       "canvas: unknown variant `both`, expected `main` or `vertical` at line 1 column 50"},
      {outcome<AddBody>, R"({"name":"Mine","url":"u","key":"k","canvas":null})",
       "canvas: expected value at line 1 column 45"},
      {outcome<AddBody>, R"({"name":"Mine","url":"u"})", "missing field `key` at line 1 column 25"},
      {outcome<ApplyBody>, R"({"preview_id":"p1","on_conflict":"replace","extra":true})", "ok"},
      {outcome<ApplyBody>, R"({"preview_id":"p1"})", "missing field `on_conflict` at line 1 column 19"},
      {outcome<ApplyBody>, R"({"on_conflict":"keep"})", "missing field `preview_id` at line 1 column 22"},
      {outcome<ApplyBody>, R"({"preview_id":"p1","on_conflict":"merge"})",
       "on_conflict: unknown variant `merge`, expected `keep` or `replace` at line 1 column 40"},
      {outcome<ApplyBody>, R"({"preview_id":"p1","on_conflict":null})", "on_conflict: expected value at line 1 column 34"},
      {outcome<ApiKeyCreate>, R"({"name":"Bot","scopes":["chat","chat"],"expires_at":null,"x":1})", "ok"},
      {outcome<ApiKeyCreate>, R"({"name":"Bot"})", "missing field `scopes` at line 1 column 14"},
      {outcome<ApiKeyCreate>, R"({"name":"Bot","scopes":"chat"})",
       R"(scopes: invalid type: string "chat", expected a sequence at line 1 column 29)"},
      {outcome<ApiKeyCreate>, R"({"name":"Bot","scopes":["chat","admin"]})",
       "scopes[1]: unknown variant `admin`, expected one of `read_only`, `chat`, `alerts`, `studio_control`, "
       "`go_live`, `settings` at line 1 column 38"},
      {outcome<ApiKeyCreate>, R"({"name":"Bot","scopes":["chat",]})", "scopes: trailing comma at line 1 column 32"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.input), c.expected) << c.input;

  auto add = json::read_text<AddBody>(R"({"name":"Mine","url":"u","key":"k"})");
  ASSERT_TRUE(add.has_value());
  EXPECT_EQ(add->canvas, DestinationCanvas::Main);
  EXPECT_FALSE(add->brand.has_value());
  auto key = json::read_text<ApiKeyCreate>(R"({"name":"Bot","scopes":["chat","chat"]})");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->scopes, (std::vector<ApiScope>{ApiScope::Chat, ApiScope::Chat}));
  EXPECT_FALSE(key->expires_at.has_value());
}

TEST(QualityBody, VariantsAndTheirRefusals) {
  const Case cases[] = {
      {outcome<QualityBody>, R"({"mode":"same_as_main"})", "ok"},
      {outcome<QualityBody>, R"({"width":1,"height":2,"fps":3,"kbps":4,"codec":"h264","mode":"custom"})", "ok"},
      {outcome<QualityBody>, R"({"mode":"custom","width":1,"height":2,"fps":3,"kbps":4,"codec":"h264","label":"x"})",
       "unknown field `label`, expected one of `width`, `height`, `fps`, `kbps`, `codec` at line 1 column 82"},
      {outcome<QualityBody>, R"({"mode":"custom","bitrate":1})",
       "unknown field `bitrate`, expected one of `width`, `height`, `fps`, `kbps`, `codec` at line 1 column 29"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.input), c.expected) << c.input;
}

struct SendPlatforms {
  Targets platforms;
};
QV_JSON_RECORD(SendPlatforms, field("platforms", &Self::platforms))

TEST(Targets, OneNameOrAList) {
  const Case cases[] = {
      {outcome<SendPlatforms>, R"({"platforms":"twitch"})", "ok"},
      {outcome<SendPlatforms>, R"({"platforms":["twitch","kick"]})", "ok"},
      {outcome<SendPlatforms>, R"({"platforms":[]})", "ok"},
      {outcome<SendPlatforms>, R"({"platforms":["twitch",1]})",
       "platforms: data did not match any variant of untagged enum Targets at line 1 column 25"},
      {outcome<SendPlatforms>, R"({"platforms":null})",
       "platforms: data did not match any variant of untagged enum Targets at line 1 column 17"},
      {outcome<SendPlatforms>, R"({"platforms":5})",
       "platforms: data did not match any variant of untagged enum Targets at line 1 column 14"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.input), c.expected) << c.input;

  auto two = json::read_text<SendPlatforms>(R"({"platforms":["twitch","kick"]})");
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->platforms.names, (std::variant<std::string, std::vector<std::string>>{
                                      std::vector<std::string>{"twitch", "kick"}}));
  auto one = json::read_text<SendPlatforms>(R"({"platforms":"twitch"})");
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->platforms.names, (std::variant<std::string, std::vector<std::string>>{std::string("twitch")}));
}

TEST(SendBody, TextTargetsAndReply) {
  const Case cases[] = {
      {outcome<SendBody>, R"({"platforms":"all","text":"hi"})", "ok"},
      {outcome<SendBody>, R"({"platforms":["twitch"],"text":"hi","reply_to":null,"x":1})", "ok"},
      {outcome<SendBody>, R"({"platforms":"all"})", "missing field `text` at line 1 column 19"},
      {outcome<SendBody>, R"({"text":"hi"})", "missing field `platforms` at line 1 column 13"},
      {outcome<SendBody>, R"({"text":"hi","platforms":{"a":1}})",
       "platforms: data did not match any variant of untagged enum Targets at line 1 column 32"},
      {outcome<SendBody>, R"({"text":"hi","platforms":"all","reply_to":{"platform":"kick"}})",
       "reply_to: missing field `message_id` at line 1 column 61"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.input), c.expected) << c.input;

  auto body = json::read_text<SendBody>(
      R"({"text":"hi","platforms":["kick","twitch"],"reply_to":{"platform":"kick","message_id":"m9"}})");
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(body->text, "hi");
  EXPECT_EQ(body->platforms.names,
            (std::variant<std::string, std::vector<std::string>>{std::vector<std::string>{"kick", "twitch"}}));
  EXPECT_EQ(body->reply_to, (bot::ReplyTo{"kick", "m9"}));
}

TEST(ApiKeySummary, ValueListsEveryMemberSorted) {
  ApiKeySummary k{"k1", "Bot", "qv_ab", {ApiScope::ReadOnly, ApiScope::StudioControl}, 10, {}, {}, {}};
  EXPECT_EQ(json::write_compact(serialize_api_key(k)),
            R"({"created_at":10,"expires_at":null,"id":"k1","last_used_at":null,"name":"Bot","prefix":"qv_ab",)"
            R"("revoked_at":null,"scopes":["read_only","studio_control"]})");
}

}  // namespace
}  // namespace qv::diagnostics
