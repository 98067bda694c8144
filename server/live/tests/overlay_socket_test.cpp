#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_hosts.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/json/parse.hpp"
#include "qv/server/live/overlay_socket.hpp"
#include "qv/server/live/overlay_target.hpp"
#include "ws_test_support.hpp"

namespace qv::server {
namespace {

using namespace testing;  // NOLINT

const std::string kToken(32, 'a');
const std::string kRevoked = R"({"data":{},"seq":0,"type":"revoked","v":1})";

designs::Widget widget(designs::WidgetKind kind) {
  designs::Widget w;
  w.kind = kind;
  return w;
}

std::string type_of(const std::string& frame) {
  auto v = json::parse(frame);
  const json::Value* type = v ? v->find("type") : nullptr;
  return type && type->as_string() ? *type->as_string() : "";
}

class OverlaySocket : public ::testing::Test {
 protected:
  OverlaySocket() {
    designs::Overlay overlay;
    overlay.id = "o1";
    overlay.token = kToken;
    overlay.widgets = {widget(designs::WidgetKind::Chat)};
    host->by_token[kToken] = overlay;
  }

  void publish(OverlayTarget target, const std::string& text) {
    const std::uint64_t seq = host->hub.next_frame_seq();
    host->hub.publish(engine::LiveFrame{std::move(target), engine::make_frame_text(text), seq});
  }
  std::unique_ptr<WsClient> connect(const std::string& target) {
    auto client = std::make_unique<WsClient>(client_io);
    auto response = client->open(server.port(), target);
    EXPECT_EQ(response.result_int(), 101) << target;
    return client;
  }
  // A frame the page must get, so everything published before it was dropped.
  void expect_marker(WsClient& client) {
    publish(engine::target::All{}, R"({"type":"marker"})");
    EXPECT_EQ(client.text(), R"({"type":"marker"})");
  }
  static void expect_close(WsClient& client, std::uint16_t code, const std::string& reason) {
    const Received r = client.read();
    EXPECT_FALSE(r.text) << *r.text;
    ASSERT_TRUE(r.close);
    EXPECT_EQ(r.close->code, code);
    EXPECT_EQ(std::string(r.close->reason.data(), r.close->reason.size()), reason);
  }

  std::shared_ptr<FakeOverlayHost> host = std::make_shared<FakeOverlayHost>();
  asio::io_context client_io;
  LoopbackServer server{[host = host](tcp::socket s, Request r) {
    const std::string target(r.target());
    const std::string token = target.substr(3, target.find('/', 3) - 3);  // /o/{token}/ws
    return open_overlay_socket(std::move(s), std::move(r), token, host);
  }};
};

TEST_F(OverlaySocket, UnknownTokensGetTheUpgradeThenClose4404) {
  for (const std::string& token : {std::string(31, 'a'), std::string(32, 'b'), std::string("zz")}) {
    auto client = connect("/o/" + token + "/ws");
    expect_close(*client, 4404, "overlay not found");
  }
}

TEST_F(OverlaySocket, AFailedLookupIsAnErrorAnswer) {
  host->lookup_error = EngineError(EngineError::Unavailable{"The store is busy."});
  WsClient client(client_io);
  auto response = client.open(server.port(), "/o/" + kToken + "/ws");
  EXPECT_EQ(response.result_int(), 422);
  EXPECT_NE(response.body().find("The store is busy."), std::string::npos);
}

TEST_F(OverlaySocket, LiveModeSendsTheSnapshotThenTheFramesForItsWidgets) {
  (void)host->hub.next_frame_seq();
  auto client = connect("/o/" + kToken + "/ws");
  EXPECT_EQ(client->text(), R"({"data":{"overlay":{},"state":{"goals":1}},"seq":5000001,"type":"snapshot","v":1})");

  publish(engine::target::Alerts{}, R"({"type":"alert"})");
  publish(engine::target::Chat{}, R"({"type":"chat_clear"})");
  publish(engine::target::Widget{engine::widget_kind::goal},
          R"({"type":"goal"})");
  publish(engine::target::All{}, R"({"type":"revoked"})");
  publish(engine::target::Overlay{"o2"}, R"({"type":"other overlay"})");
  publish(engine::target::Overlay{"o1"}, R"({"type":"mine"})");
  EXPECT_EQ(client->text(), R"({"type":"chat_clear"})");
  EXPECT_EQ(client->text(), R"({"type":"revoked"})");  // only frames for one overlay are looked into
  EXPECT_EQ(client->text(), R"({"type":"mine"})");
  expect_marker(*client);
}

TEST_F(OverlaySocket, ARevokedOverlayClosesEverySessionOfIt) {
  auto first = connect("/o/" + kToken + "/ws");
  auto second = connect("/o/" + kToken + "/ws");
  EXPECT_EQ(type_of(first->text()), "snapshot");
  EXPECT_EQ(type_of(second->text()), "snapshot");
  publish(engine::target::Overlay{"o1"}, *engine::frame(std::uint64_t{9}, "revoked", json::Value(json::Object{})));
  for (WsClient* client : {first.get(), second.get()}) {
    EXPECT_EQ(client->text(), kRevoked);
    expect_close(*client, 4404, "revoked");
  }
}

TEST_F(OverlaySocket, AnOverlayGoneFromTheStoreIsRevokedOnItsNextFrame) {
  auto client = connect("/o/" + kToken + "/ws");
  EXPECT_EQ(type_of(client->text()), "snapshot");
  {
    std::lock_guard lock(host->mutex);
    host->by_token.clear();
  }
  publish(engine::target::Overlay{"o1"}, R"({"type":"mine"})");
  EXPECT_EQ(client->text(), kRevoked);
  expect_close(*client, 4404, "revoked");
}

TEST_F(OverlaySocket, AFallenBehindPageGetsAFreshSnapshot) {
  host->hold_snapshot = true;
  auto entered = host->entered.get_future();
  auto client = connect("/o/" + kToken + "/ws");
  ASSERT_EQ(entered.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  for (int i = 0; i < 1030; ++i) publish(engine::target::All{}, "f" + std::to_string(i));
  host->release.notify_one();
  EXPECT_EQ(type_of(client->text()), "snapshot");
  EXPECT_EQ(type_of(client->text()), "snapshot");
  for (int i = 6; i < 1030; ++i) ASSERT_EQ(client->text(), "f" + std::to_string(i));
}

TEST_F(OverlaySocket, PageAcknowledgementsReachTheAlertQueue) {
  alerts::RenderedAlert alert;
  alert.alert_id = "x";
  {
    auto guard = host->queue_lock.try_lock();
    host->queue.playing = alerts::Playing{alert, 1, 2, false};
  }
  auto saved = host->on_save.get_future();
  auto client = connect("/o/" + kToken + "/ws");
  EXPECT_EQ(type_of(client->text()), "snapshot");
  ASSERT_TRUE(client->send(R"({"type":"ack","data":{"alert_id":"x","phase":"started"}})"));
  ASSERT_EQ(saved.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  std::lock_guard lock(host->mutex);
  EXPECT_TRUE(host->saved.at(0).playing->acknowledged);
}

TEST_F(OverlaySocket, TestModeFeedsPreviewsAndOnlyItsOwnFrames) {
  alerts::RenderedAlert alert;
  alert.alert_id = "preview-alert";
  host->preview_alert = alert;
  auto client = connect("/o/" + kToken + "/ws?test=0");
  auto snapshot = json::parse(client->text());
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(json::write_compact(*snapshot->find("data")->find("state")),
            R"({"chat":[],"chat_highlight":null,"credits":null,"events":[],"goals":1,"labels":{}})");
  auto event = json::parse(client->text());
  ASSERT_TRUE(event);
  EXPECT_EQ(*event->find("type")->as_string(), "event");
  EXPECT_EQ(*event->find("data")->find("id")->as_string(), "preview-0");
  auto alert_frame = json::parse(client->text());
  ASSERT_TRUE(alert_frame);
  EXPECT_EQ(*alert_frame->find("type")->as_string(), "alert");
  EXPECT_EQ(*alert_frame->find("seq")->as_u64(), kSeqStart + 1);
  EXPECT_EQ(host->hub.current_seq(), kSeqStart + 1);

  ASSERT_TRUE(client->send(R"({"type":"ack","data":{"alert_id":"x","phase":"started"}})"));
  publish(engine::target::Chat{}, R"({"type":"chat_clear"})");
  publish(engine::target::All{}, R"({"type":"state","data":{"goals":[]}})");
  publish(engine::target::All{}, R"({"type":"state","data":{"links":[]}})");
  publish(engine::target::Overlay{"o1"}, R"({"type":"mine"})");
  EXPECT_EQ(client->text(), R"({"type":"state","data":{"links":[]}})");
  EXPECT_EQ(client->text(), R"({"type":"mine"})");
  EXPECT_TRUE(host->saved.empty());
}

TEST_F(OverlaySocket, OnlyTheTestParameterChoosesTestMode) {
  auto client = connect("/o/" + kToken + "/ws?testing=1");
  auto snapshot = json::parse(client->text());
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(json::write_compact(*snapshot->find("data")->find("state")), R"({"goals":1})");
  expect_marker(*client);  // no preview came first
}

}  // namespace
}  // namespace qv::server
