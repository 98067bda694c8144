#include "qv/store/alerts/alert_queue_state.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kTuning =
    R"("tuning":{"ack_grace_ms":5000,"gap_ms":600,"stale_after_ms":180000,"max_waiting":200})";

class AlertQueueStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  void store_text(const std::string& text) {
    auto r = db_->write_transaction([&](Connection& c) {
      return c.execute("INSERT INTO alert_queue(id, state) VALUES (1, ?1) ON CONFLICT(id) DO UPDATE SET state = ?1",
                       {text});
    });
    ASSERT_TRUE(r) << r.error().text();
  }
  std::string stored_text() {
    return db_->read_connection([](Connection& c) {
      auto row = c.query_row("SELECT state FROM alert_queue WHERE id = 1");
      return row && *row ? (*row)->text(0).value_or("") : std::string();
    });
  }

  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

alerts::Waiting waiting(std::string id, std::int32_t priority) {
  alerts::Waiting w;
  w.alert.alert_id = std::move(id);
  w.alert.kind = "follow";
  w.priority = priority;
  w.enqueued_at = 10;
  return w;
}

TEST_F(AlertQueueStateTest, SavesReplaceTheOneRow) {
  EXPECT_EQ(load_alert_queue(*db_).value(), std::nullopt);
  ASSERT_TRUE(save_alert_queue(*db_, alerts::AlertQueue{}));
  EXPECT_EQ(stored_text(),
            "{" + std::string(kTuning) + R"(,"waiting":[],"playing":null,"paused":false,"muted":false,"next_at":0})");

  alerts::AlertQueue q;
  q.waiting = {waiting("b", 1), waiting("a", 5)};
  q.playing = alerts::Playing{};
  q.playing->alert.alert_id = "p";
  q.playing->acknowledged = true;
  q.paused = true;
  q.next_at = -5;
  ASSERT_TRUE(save_alert_queue(*db_, q));
  EXPECT_EQ(load_alert_queue(*db_).value(), q);
  EXPECT_EQ(db_->read_connection([](Connection& c) { return c.query_rows("SELECT * FROM alert_queue"); })->size(), 1u);
}

TEST_F(AlertQueueStateTest, StoredDocumentsFollowTheReadingRules) {
  const std::string tuning(kTuning);
  struct Case {
    std::string text;
    bool loads;
  } cases[] = {
      {"{" + tuning + R"(,"waiting":[],"paused":true,"next_at":7})", true},  // no muted, no playing
      {"{" + tuning + R"(,"waiting":[],"playing":null,"paused":false,"next_at":7,"extra":[1]} )", true},
      {"{" + tuning + R"(,"waiting":[],"paused":false})", false},  // no next_at
      {R"({"waiting":[],"paused":false,"next_at":0})", false},     // no tuning
      {"{" + tuning + R"(,"paused":false,"next_at":0})", false},   // no waiting
      {"{" + tuning + R"(,"waiting":[],"next_at":0})", false},     // no paused
      {"{" + tuning + R"(,"waiting":[],"paused":false,"next_at":0} x)", false},
      {"{" + tuning + R"(,"waiting":[],"paused":false,"paused":true,"next_at":0})", false},
      {R"({"tuning":{"ack_grace_ms":-1,"gap_ms":-2,"stale_after_ms":-3,"max_waiting":0},"waiting":[],)"
       R"("paused":false,"next_at":-4})",
       true},
      {R"({"tuning":{"ack_grace_ms":1,"gap_ms":2,"stale_after_ms":3,"max_waiting":-1},"waiting":[],)"
       R"("paused":false,"next_at":0})",
       false},
  };
  for (const auto& c : cases) {
    store_text(c.text);
    auto loaded = load_alert_queue(*db_);
    if (c.loads) {
      ASSERT_TRUE(loaded) << c.text << ": " << loaded.error().text();
      EXPECT_TRUE(loaded->has_value());
      continue;
    }
    ASSERT_FALSE(loaded) << c.text;
    const auto* d = std::get_if<StoreError::Damaged>(&loaded.error().kind);
    ASSERT_NE(d, nullptr) << loaded.error().text();
    EXPECT_EQ(d->label, "alert queue");
    EXPECT_NE(d->detail.find("line 1 column"), std::string::npos) << d->detail;
    EXPECT_EQ(stored_text(), c.text);  // the row is left as it was
  }

  // An extra key is dropped by the next save.
  store_text("{" + tuning + R"(,"waiting":[],"paused":false,"next_at":0,"extra":1})");
  ASSERT_TRUE(save_alert_queue(*db_, load_alert_queue(*db_).value().value()));
  EXPECT_EQ(stored_text().find("extra"), std::string::npos);
}

}  // namespace
}  // namespace qv::store
