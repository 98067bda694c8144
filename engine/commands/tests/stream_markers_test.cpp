#include "qv/engine/commands/stream_markers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands_fixture.hpp"
#include "qv/engine/host/testkit/fake_studio_host.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine::test {
namespace {

using studio::MarkerKind;
using studio::StreamMarker;

class StreamMarkersTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    studio_ = std::make_shared<testkit::FakeStudioHost>();
    engine_->set_studio_host(studio_);
  }

  Result<StreamMarker, EngineError> mark(MarkerKind kind, std::string label, std::optional<Platform> platform = {},
                                         bool clip = false) {
    auto marked = run(add_marker(*engine_, kind, std::move(label), platform, clip));
    run(engine_->tasks_idle());  // the chapter task
    return marked;
  }

  std::vector<StreamMarker> stored() {
    auto rows = store::list_markers(*engine_->db(), 0, 100);
    EXPECT_TRUE(rows);
    return rows ? *rows : std::vector<StreamMarker>{};
  }

  std::shared_ptr<testkit::FakeStudioHost> studio_;
};

TEST_F(StreamMarkersTest, AMarkerIsStoredSentAndChaptered) {
  auto frames = engine_->subscribe_text();
  const std::int64_t before = qv::now_ms();
  auto marker = mark(MarkerKind::Manual, "Live");
  ASSERT_TRUE(marker) << marker.error().text();
  EXPECT_GE(marker->at, before);
  EXPECT_EQ(marker->offset_ms, std::nullopt);
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(json::to_value(rows[0]), json::to_value(*marker));

  auto sent = frames.try_recv();
  ASSERT_TRUE(sent);
  const std::string expected = R"({"v":1,"type":"marker","data":{"id":)" + std::to_string(marker->id) + R"(,"at":)" +
                               std::to_string(marker->at) +
                               R"(,"offset_ms":null,"kind":"manual","label":"Live","platform":null,"clip":false}})";
  EXPECT_EQ(json::parse(**sent).value(), json::parse(expected).value()) << **sent;
  EXPECT_FALSE(frames.try_recv()) << "one frame per marker";
  EXPECT_EQ(studio_->texts(), (std::vector<std::string>{"add_chapter(Live)"}));
}

TEST_F(StreamMarkersTest, OffsetIntoTheLiveStream) {
  const std::int64_t started = qv::now_ms() - 90'000;
  live_since(started);
  auto marker = mark(MarkerKind::Raid, "Raid from Pal", Platform::Twitch, true);
  ASSERT_TRUE(marker);
  ASSERT_TRUE(marker->offset_ms);
  EXPECT_EQ(*marker->offset_ms, marker->at - started);
  EXPECT_GE(*marker->offset_ms, 90'000);
  EXPECT_LT(*marker->offset_ms, 90'000 + 60'000);
  EXPECT_EQ(marker->platform, Platform::Twitch);
  EXPECT_TRUE(marker->clip);
}

TEST_F(StreamMarkersTest, LabelsAreCleanedForTheStoreAndTheChapter) {
  struct Case {
    std::string label;
    std::string stored;
    std::string chapter;
  };
  const std::vector<Case> cases = {
      {"big\nraid", "big raid", "bigraid"},
      {std::string(250, 'a'), std::string(200, 'a'), std::string(100, 'a')},
      {std::string(150, 'b'), std::string(150, 'b'), std::string(100, 'b')},
      {"  é\x7F"
       "ok  ",
       "é ok", "  éok  "},
  };
  for (const auto& c : cases) {
    studio_->clear_calls();
    auto marker = mark(MarkerKind::ChatSpike, c.label);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->label, c.stored);
    EXPECT_EQ(studio_->texts(), (std::vector<std::string>{"add_chapter(" + c.chapter + ")"}));
  }
}

TEST_F(StreamMarkersTest, AStudioFailureKeepsTheMarker) {
  studio_->push_answer<void>("add_chapter", fail(std::string("Nothing is recording.")));
  auto marker = mark(MarkerKind::Clip, "Clip saved");
  ASSERT_TRUE(marker);
  EXPECT_EQ(stored().size(), 1U);
  EXPECT_EQ(studio_->texts(), (std::vector<std::string>{"add_chapter(Clip saved)"}));
}

TEST_F(StreamMarkersTest, WithoutAStudioThereIsNoChapter) {
  std::filesystem::create_directories(dir_.path() / "bare");
  auto created = Engine::create_for_test(runtime_.executor(), dir_.path() / "bare");
  ASSERT_TRUE(created);
  engine_ = std::make_unique<Engine>(std::move(*created));
  auto marker = mark(MarkerKind::Manual, "Show ended");
  ASSERT_TRUE(marker);
  EXPECT_EQ(stored().size(), 1U);
  EXPECT_TRUE(studio_->texts().empty());
}

TEST_F(StreamMarkersTest, AStoreFailureSendsNothing) {
  auto dropped =
      engine_->db()->write_transaction([](store::Connection& c) { return c.execute_batch("DROP TABLE markers"); });
  ASSERT_TRUE(dropped);
  auto frames = engine_->subscribe_text();
  auto marker = mark(MarkerKind::Manual, "Live");
  EXPECT_FALSE(marker);
  EXPECT_FALSE(frames.try_recv());
  EXPECT_TRUE(studio_->texts().empty());
}

TEST_F(StreamMarkersTest, AClientThatConnectsLaterDoesNotGetTheFrame) {
  ASSERT_TRUE(mark(MarkerKind::Manual, "Live"));
  auto frames = engine_->subscribe_text();
  EXPECT_FALSE(frames.try_recv());
  EXPECT_TRUE(engine_->frames_since(0).texts.empty()) << "not kept for replay";
}

}  // namespace
}  // namespace qv::engine::test
