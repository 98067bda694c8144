#pragma once
// A test engine on a fresh data folder with a running runtime, and a small builder of
// stored events: each event gets its own id and platform id, stored through the event log.
#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "qv/core/events/event.hpp"
#include "qv/core/events/roles.hpp"
#include "engine_test_support.hpp"
#include "qv/engine/engine.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine::test {

inline Actor person(std::string name, Platform platform = Platform::Twitch, RoleFlags roles = 0) {
  Actor a;
  a.platform = platform;
  a.id = "id-" + name + "-" + std::string(platform_name(platform));
  a.login = name;
  a.display_name = std::move(name);
  a.roles = roles;
  return a;
}

class RecapTest : public EngineTest {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(make_engine());
  }

  void exec(const std::string& sql) {
    auto r = engine_->db()->write_transaction([&](store::Connection& c) { return c.execute_batch(sql); });
    ASSERT_TRUE(r) << r.error().text();
  }

  // Stores the event; returns its id.
  std::string store(EventKind kind, std::int64_t at, Platform platform = Platform::Twitch,
                    EventOrigin origin = EventOrigin::Live) {
    Event e;
    e.id = "e" + std::to_string(++stored_);
    e.platform = platform;
    e.source_id = "src-" + e.id;
    e.occurred_at = at;
    e.received_at = at;
    e.origin = origin;
    e.kind = std::move(kind);
    auto inserted = store::insert_event(*engine_->db(), e);
    EXPECT_TRUE(inserted && *inserted) << e.id;
    return e.id;
  }

  void online(std::int64_t at) { store(kinds::StreamOnline{}, at); }
  void offline(std::int64_t at) { store(kinds::StreamOffline{}, at); }
  void follow(const std::string& name, std::int64_t at, Platform platform = Platform::Twitch,
              EventOrigin origin = EventOrigin::Live) {
    store(kinds::Follow{person(name, platform)}, at, platform, origin);
  }
  void chat(const Actor& who, std::int64_t at) {
    kinds::ChatMessage m;
    m.actor = who;
    m.content.text = "hi";
    store(std::move(m), at, who.platform);
  }
  std::string tip(const std::string& name, std::int64_t minor, std::int64_t at) {
    kinds::Tip t;
    t.actor = person(name);
    t.money = Money{minor, "USD"};
    t.status = PaymentStatus::Captured;
    t.payment_ref = "ref";
    return store(std::move(t), at, Platform::Tips);
  }
  void subscribe(const std::string& name, std::uint32_t months, std::int64_t at) {
    kinds::Subscription s;
    s.actor = person(name);
    s.months = months;
    store(std::move(s), at);
  }

  std::unique_ptr<Engine> engine_;
  int stored_ = 0;
};

}  // namespace qv::engine::test
