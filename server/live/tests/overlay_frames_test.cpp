#include <string>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>
#include <gtest/gtest.h>

#include "fake_hosts.hpp"
#include "qv/json/parse.hpp"
#include "qv/log/capture.hpp"
#include "qv/server/live/overlay_frames.hpp"
#include "qv/time/wall.hpp"

namespace qv::server {
namespace {

using testing::FakeOverlayHost;

template <class T>
T run(boost::asio::awaitable<T> task) {
  boost::asio::io_context io;
  auto done = boost::asio::co_spawn(io, std::move(task), boost::asio::use_future);
  io.run();
  return done.get();
}

alerts::RenderedAlert alert(std::string id, std::uint32_t duration_ms = 4000) {
  alerts::RenderedAlert a;
  a.alert_id = std::move(id);
  a.duration_ms = duration_ms;
  return a;
}

alerts::Waiting waiting(std::string id, std::int64_t enqueued_at) {
  return alerts::Waiting{alert(std::move(id)), 0, enqueued_at};
}

// Every frame the hub sent, on either channel, as the channel's receivers got them.
struct Sent {
  std::vector<std::string> overlay;
  std::vector<std::string> live;
};

struct Watch {
  explicit Watch(engine::FrameHub& hub) : overlay(hub.subscribe()), live(hub.subscribe_text()) {}
  Sent take() {
    Sent sent;
    while (auto f = overlay.try_recv()) sent.overlay.push_back(*(*f)->text);
    while (auto t = live.try_recv()) sent.live.push_back(**t);
    return sent;
  }
  engine::FrameHub::FrameReceiver overlay;
  engine::FrameHub::TextReceiver live;
};

std::string type_of(const std::string& frame) {
  auto v = json::parse(frame);
  return v && v->find("type") ? *v->find("type")->as_string() : "";
}

void ack(FakeOverlayHost& host, std::string_view id, std::string_view phase) {
  designs::Overlay overlay;
  overlay.id = "o1";
  run(handle_overlay_frame(host, overlay,
                           R"({"type":"ack","data":{"alert_id":")" + std::string(id) + R"(","phase":")" +
                               std::string(phase) + R"("}})"));
}

TEST(OverlayAck, StartedSetsTheDeadlineOnce) {
  FakeOverlayHost host;
  host.queue.tuning.ack_grace_ms = 500;
  host.queue.playing = alerts::Playing{alert("x", 4000), 1, 2, false};
  Watch watch(host.hub);

  const std::int64_t before = now_ms();
  ack(host, "x", "started");
  ASSERT_TRUE(host.queue.playing->acknowledged);
  EXPECT_GE(host.queue.playing->deadline, before + 4500);
  EXPECT_LE(host.queue.playing->deadline, now_ms() + 4500);
  Sent sent = watch.take();
  EXPECT_TRUE(sent.overlay.empty());
  ASSERT_EQ(sent.live.size(), 1u);
  EXPECT_EQ(type_of(sent.live[0]), "queue");
  EXPECT_EQ(host.saved.size(), 1u);

  const std::int64_t deadline = host.queue.playing->deadline;
  ack(host, "x", "started");
  EXPECT_EQ(host.queue.playing->deadline, deadline);
  EXPECT_EQ(host.saved.size(), 1u);
  EXPECT_TRUE(watch.take().live.empty());
}

TEST(OverlayAck, FinishedAndFailedEndThePlayingAlert) {
  for (const char* phase : {"finished", "failed"}) {
    FakeOverlayHost host;
    host.queue.tuning.gap_ms = 60'000;
    host.queue.playing = alerts::Playing{alert("x"), 1, 2, true};
    host.queue.waiting.push_back(waiting("y", now_ms()));
    Watch watch(host.hub);

    const std::int64_t before = now_ms();
    ack(host, "x", phase);
    EXPECT_FALSE(host.queue.playing) << phase;
    EXPECT_GE(host.queue.next_at, before + 60'000) << phase;
    EXPECT_EQ(host.deleted_media, std::vector<std::string>{"x"}) << phase;
    EXPECT_EQ(host.saved.size(), 1u) << phase;
    Sent sent = watch.take();
    EXPECT_TRUE(sent.overlay.empty()) << phase;  // y waits for the gap
    ASSERT_EQ(sent.live.size(), 1u) << phase;
    EXPECT_EQ(type_of(sent.live[0]), "queue") << phase;
  }
}

TEST(OverlayAck, WithoutAGapTheNextAlertStartsAndIsPublished) {
  FakeOverlayHost host;
  host.queue.tuning.gap_ms = 0;
  host.queue.playing = alerts::Playing{alert("x"), 1, 2, true};
  host.queue.waiting.push_back(waiting("y", now_ms()));
  Watch watch(host.hub);

  ack(host, "x", "finished");
  ASSERT_TRUE(host.queue.playing);
  EXPECT_EQ(host.queue.playing->alert.alert_id, "y");
  Sent sent = watch.take();
  ASSERT_EQ(sent.overlay.size(), 1u);
  auto frame = json::parse(sent.overlay[0]);
  ASSERT_TRUE(frame);
  EXPECT_EQ(*frame->find("type")->as_string(), "alert");
  EXPECT_EQ(*frame->find("seq")->as_u64(), testing::kSeqStart + 1);
  EXPECT_EQ(*frame->find("data")->find("alert_id")->as_string(), "y");
  EXPECT_EQ(host.hub.current_seq(), testing::kSeqStart + 1);
  EXPECT_EQ(host.deleted_media, std::vector<std::string>{"x"});
}

TEST(OverlayAck, FoldedAlertsBecomeANotice) {
  struct Case {
    int stale;
    std::string message;
  };
  const Case cases[] = {
      {1, "1 queued alert went to the event list instead."},
      {3, "3 queued alerts went to the event list instead."},
  };
  for (const Case& c : cases) {
    FakeOverlayHost host;
    host.queue.tuning.gap_ms = 0;
    host.queue.tuning.stale_after_ms = 1000;
    host.queue.playing = alerts::Playing{alert("x"), 1, 2, true};
    for (int i = 0; i < c.stale; ++i) host.queue.waiting.push_back(waiting("old" + std::to_string(i), 1));
    Watch watch(host.hub);

    ack(host, "x", "finished");
    Sent sent = watch.take();
    ASSERT_EQ(sent.live.size(), 2u);
    auto notice = json::parse(sent.live[0]);
    ASSERT_TRUE(notice);
    EXPECT_EQ(*notice->find("type")->as_string(), "notice");
    EXPECT_EQ(*notice->find("data")->find("message")->as_string(), c.message);
    EXPECT_EQ(*notice->find("data")->find("key")->as_string(), "alerts-folded");
    EXPECT_EQ(type_of(sent.live[1]), "queue");
    EXPECT_EQ(host.deleted_media.size(), static_cast<std::size_t>(c.stale + 1));
  }
}

TEST(OverlayAck, AFailedSaveKeepsTheChangeAndStillTellsClients) {
  FakeOverlayHost host;
  host.save_error = EngineError(EngineError::Internal{"disk full"});
  host.queue.playing = alerts::Playing{alert("x"), 1, 2, false};
  Watch watch(host.hub);
  log::LogCapture logs;

  ack(host, "x", "started");
  EXPECT_TRUE(host.queue.playing->acknowledged);
  EXPECT_EQ(logs.with_message("couldn't save the alert queue").size(), 1u);
  EXPECT_EQ(watch.take().live.size(), 1u);
}

TEST(OverlayAck, OtherPagesFramesChangeNothing) {
  const char* texts[] = {
      R"({"type":"ack","data":{"alert_id":"other","phase":"finished"}})",
      R"({"type":"ack","data":{"alert_id":"x","phase":"done"}})",
      R"({"type":"ack","data":{"alert_id":"x"}})",
      R"({"type":"hello","data":{"since_seq":4}})",
      R"({"type":"hello","data":{}})",
      R"({"type":"visibility","data":{"visible":false}})",
      R"({"type":"ack","data":{"alert_id":"x","phase":"finished"}} x)",
      "",
  };
  for (const char* text : texts) {
    FakeOverlayHost host;
    host.queue.playing = alerts::Playing{alert("x"), 1, 2, false};
    const alerts::AlertQueue before = host.queue;
    Watch watch(host.hub);
    designs::Overlay overlay;
    run(handle_overlay_frame(host, overlay, text));
    EXPECT_EQ(host.queue, before) << text;
    EXPECT_TRUE(host.saved.empty()) << text;
    Sent sent = watch.take();
    EXPECT_TRUE(sent.live.empty() && sent.overlay.empty()) << text;
  }
}

TEST(OverlayAck, UnknownFramesAreLoggedAtDebug) {
  FakeOverlayHost host;
  log::LogCapture logs;
  designs::Overlay overlay;
  overlay.id = "o9";
  run(handle_overlay_frame(host, overlay, R"({"type":"ack","data":{"alert_id":"x","phase":"done"}})"));
  const auto records = logs.with_message("ignored an unknown overlay frame");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].field("overlay"), "o9");
}

TEST(OverlaySnapshot, FrameCarriesTheCurrentSeqAndFallsBackWhenUnbuilt) {
  FakeOverlayHost host;
  (void)host.hub.next_frame_seq();
  designs::Overlay overlay;

  struct Case {
    bool fail;
    bool test;
    std::string data;
  };
  const Case cases[] = {
      {false, false, R"({"overlay":{},"state":{"goals":1}})"},
      {false, true,
       R"({"overlay":{},"state":{"chat":[],"chat_highlight":null,"credits":null,"events":[],"goals":1,"labels":{}}})"},
      {true, false, R"({"overlay":null,"state":{}})"},
      {true, true,
       R"({"overlay":null,"state":{"chat":[],"chat_highlight":null,"credits":null,"events":[],"labels":{}}})"},
  };
  for (const Case& c : cases) {
    host.snapshot_error = c.fail ? std::optional<EngineError>(EngineError::Internal{"no"}) : std::nullopt;
    log::LogCapture logs;
    const engine::FrameText text = run(overlay_snapshot_frame(host, overlay, c.test));
    EXPECT_EQ(*text, R"({"data":)" + c.data + R"(,"seq":5000001,"type":"snapshot","v":1})");
    EXPECT_EQ(logs.with_message("couldn't build an overlay snapshot").size(), c.fail ? 1u : 0u);
  }
}

}  // namespace
}  // namespace qv::server
