#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/core/designs/overlay.hpp"
#include "qv/json/value.hpp"
#include "qv/server/live/obs_subprotocol.hpp"
#include "qv/server/live/overlay_target.hpp"
#include "qv/server/live/socket_query.hpp"

namespace qv::server {
namespace {

using std::nullopt;

TEST(SocketQuery, QueryParamTakesTheFirstItemByExactName) {
  struct Case {
    std::optional<std::string_view> query;
    std::string_view name;
    std::optional<std::string_view> want;
  };
  const Case cases[] = {
      {"since=12&key=abc", "key", "abc"},
      {"test&x=1", "test", ""},
      {"testing=1", "test", nullopt},
      {"test=0", "test", "0"},
      {"key=&session=s", "key", ""},
      {"a=1&a=2", "a", "1"},
      {"k=a%20b+c", "k", "a%20b+c"},
      {"k=a=b", "k", "a=b"},
      {"", "k", nullopt},
      {nullopt, "k", nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(query_param(c.query, c.name), c.want) << c.query.value_or("<none>") << " " << c.name;
  }
}

TEST(SocketQuery, SinceIsAPlainUnsignedNumberOrNothing) {
  struct Case {
    std::optional<std::string_view> text;
    std::optional<std::uint64_t> want;
  };
  const Case cases[] = {
      {"42", 42},
      {"+42", 42},
      {"0", 0},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", nullopt},
      {"-1", nullopt},
      {"", nullopt},
      {"+", nullopt},
      {" 5", nullopt},
      {"1e3", nullopt},
      {"42abc", nullopt},
      {nullopt, nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_since(c.text), c.want) << c.text.value_or("<none>");
}

TEST(SocketQuery, TokenComesFromBearerThenKeyThenSession) {
  struct Case {
    std::optional<std::string_view> authorization;
    std::optional<std::string_view> query;
    std::optional<std::string_view> want;
  };
  const Case cases[] = {
      {"Bearer  tok \t", "session=s", "tok"},
      {"Bearer ", "session=s", ""},
      {"bearer t", "session=s", "s"},
      {"Bearer", "session=s", "s"},
      {"Bearer t\x01", "key=k", "k"},
      {nullopt, "key=&session=s", ""},
      {nullopt, "session=s&key=k", "k"},
      {nullopt, "other=1", nullopt},
      {nullopt, nullopt, nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(live_socket_token(c.authorization, c.query), c.want) << c.authorization.value_or("<none>");
  }
}

TEST(SocketQuery, LinksStateFrames) {
  struct Case {
    std::string_view text;
    bool want;
  };
  const Case cases[] = {
      {R"({"type":"state","data":{"links":[]}})", true},
      {R"({"data":{"links":null},"seq":3,"type":"state","v":1})", true},
      {R"({"type":"state","data":{}})", false},
      {R"({"type":"states","data":{"links":1}})", false},
      {R"({"type":"state","data":[1]})", false},
      {R"(["state"])", false},
      {"not json", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_links_state_frame(c.text), c.want) << c.text;
}

TEST(ObsSubprotocol, AcceptsOnlyOursOrNothing) {
  struct Case {
    std::vector<std::string_view> offered;
    ObsSubprotocolCheck want;
  };
  const ObsSubprotocolCheck none{true, nullopt};
  const ObsSubprotocolCheck ours{true, "obswebsocket.json"};
  const ObsSubprotocolCheck refused{false, nullopt};
  const Case cases[] = {
      {{}, none},
      {{"obswebsocket.json"}, ours},
      {{"chat, obswebsocket.json"}, ours},
      {{"chat", "obswebsocket.json"}, ours},
      {{"  obswebsocket.json\t"}, ours},
      {{"chat"}, refused},
      {{"OBSWEBSOCKET.JSON"}, refused},
      {{""}, refused},
      {{"obswebsocket.json\x7f"}, none},
      {{"caf\xc3\xa9", "chat"}, refused},
      {{"obswebsocket.msgpack,"}, refused},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_obs_subprotocol(c.offered), c.want) << (c.offered.empty() ? "<none>" : c.offered[0]);
  }
}

designs::Widget widget(designs::WidgetKind kind, json::Value config = json::Object{}) {
  designs::Widget w;
  w.kind = kind;
  w.config = std::move(config);
  return w;
}

TEST(OverlayTarget, FormsAddressTheirOverlays) {
  using designs::WidgetKind;
  namespace t = engine::target;
  designs::Overlay empty;
  empty.id = "o1";
  designs::Overlay emotes = empty;
  emotes.widgets = {widget(WidgetKind::Goal), widget(WidgetKind::EmoteWall)};
  designs::Overlay chat_only = empty;
  chat_only.widgets = {widget(WidgetKind::Chat)};
  designs::Overlay events = empty;
  events.widgets = {widget(WidgetKind::Events)};
  designs::Overlay music = empty;
  music.widgets = {widget(WidgetKind::Layer, json::Object{{"type", json::Value("music")}})};
  designs::Overlay image_layer = empty;
  image_layer.widgets = {widget(WidgetKind::Layer, json::Object{{"type", json::Value("image")}})};

  struct Case {
    const char* name;
    const designs::Overlay& overlay;
    OverlayTarget target;
    bool want;
  };
  const Case cases[] = {
      {"empty/all", empty, t::All{}, true},
      {"empty/own id", empty, t::Overlay{"o1"}, true},
      {"empty/other id", empty, t::Overlay{"o2"}, false},
      {"empty/chat", empty, t::Chat{}, false},
      {"empty/alerts", empty, t::Alerts{}, false},
      {"empty/widget", empty, t::Widget{0}, false},
      {"empty/sound", empty, t::Music{}, false},
      {"emote wall/chat", emotes, t::Chat{}, true},
      {"chat/alerts", chat_only, t::Alerts{}, false},
      {"events/alerts", events, t::Alerts{}, true},
      {"goal kind", emotes, t::Widget{3}, true},
      {"label kind", emotes, t::Widget{4}, false},
      {"music layer", music, t::Music{}, true},
      {"image layer", image_layer, t::Music{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(overlay_matches_target(c.overlay, c.target), c.want) << c.name;
}

}  // namespace
}  // namespace qv::server
