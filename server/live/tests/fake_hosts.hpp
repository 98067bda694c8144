#pragma once
// In-memory stand-ins for the engine and the sign-in machinery behind the sockets.
#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qv/engine/frames/frame_hub.hpp"
#include "qv/rt/broadcast.hpp"
#include "qv/rt/notify.hpp"
#include "qv/server/live/live_gate.hpp"
#include "qv/server/live/live_host.hpp"
#include "qv/server/live/overlay_host.hpp"

namespace qv::server::testing {

inline constexpr std::uint64_t kSeqStart = 5'000'000;

class FakeLiveHost final : public LiveHost {
 public:
  engine::FrameHub hub{kSeqStart};
  std::optional<json::Value> auto_config;
  // While set, the start waits in lock_dispatcher until `release` is notified;
  // `entered` tells the test it got there.
  bool hold_start = false;
  std::promise<void> entered;
  rt::Notify release;

  engine::FrameHub& frames() override { return hub; }
  json::Value status_json() override { return json::Value(json::Object{{"live", json::Value(false)}}); }
  boost::asio::awaitable<engine::AlertQueueView> lock_dispatcher() override {
    if (hold_start) {
      hold_start = false;
      entered.set_value();
      co_await release.notified();
    }
    co_return engine::AlertQueueView{};
  }
  std::optional<json::Value> auto_config_status() override { return auto_config; }
  // Scoped keys never see frames that mention "secret".
  bool frame_visible_to_scopes(const std::vector<std::string>&, std::string_view text) override {
    return text.find("secret") == std::string_view::npos;
  }
};

class FakeGate final : public LiveGate {
 public:
  std::set<std::string> sessions{"good-session"};
  std::map<std::string, LiveKey> keys;
  bool peer_allowed = true;
  std::optional<std::uint64_t> limited;
  bool audit_gate = true;
  rt::BroadcastSender<std::string> revocations = rt::broadcast<std::string>(64).first;

  struct Use {
    std::string key_id;
    std::uint16_t status;
    bool operator==(const Use&) const = default;
  };
  std::vector<Use> uses() const {
    std::lock_guard lock(mutex_);
    return uses_;
  }
  std::atomic<int> lookups{0};

  bool is_valid_session_token(std::string_view token) override { return sessions.contains(std::string(token)); }
  ApiError session_unauthorized() override {
    return ApiError{401, "unauthorized", "Sign in again.", std::string("Reload the page."), std::nullopt};
  }
  bool api_key_peer_allowed(const std::optional<boost::asio::ip::address>&) override { return peer_allowed; }
  boost::asio::awaitable<std::optional<LiveKey>> verify_api_key(std::string token) override {
    ++lookups;
    auto it = keys.find(token);
    co_return it == keys.end() ? std::nullopt : std::optional<LiveKey>(it->second);
  }
  std::optional<std::uint64_t> rate_limit_hit(std::string_view) override { return limited; }
  bool rate_limit_audit_gate(std::string_view) override { return audit_gate; }
  boost::asio::awaitable<void> record_api_key_use(std::string key_id, std::string, std::string method,
                                                  std::string path, std::uint16_t status) override {
    if (method == "GET" && path == "/live") {
      std::lock_guard lock(mutex_);
      uses_.push_back({std::move(key_id), status});
    }
    co_return;
  }
  bool key_scopes_allow(const std::vector<std::string>& scopes, std::string_view, std::string_view) override {
    for (const auto& s : scopes) {
      if (s == "read_only") return true;
    }
    return false;
  }
  rt::BroadcastReceiver<std::string> subscribe_key_revocations() override {
    ++admissions;
    return revocations.subscribe();
  }
  std::atomic<int> admissions{0};

 private:
  mutable std::mutex mutex_;
  std::vector<Use> uses_;
};

class FakeOverlayHost final : public OverlayHost {
 public:
  engine::FrameHub hub{kSeqStart};
  std::mutex mutex;  // guards what the fake records and the stored overlays
  std::map<std::string, designs::Overlay> by_token;
  std::optional<EngineError> lookup_error;
  std::optional<EngineError> snapshot_error;
  json::Value snapshot = json::Value(json::Object{{"overlay", json::Value(json::Object{})},
                                                   {"state", json::Value(json::Object{{"goals", json::Value(1)}})}});
  std::optional<alerts::RenderedAlert> preview_alert;
  // While set, the first snapshot waits until `release` is notified; `entered` tells
  // the test it got there.
  bool hold_snapshot = false;
  std::promise<void> entered;
  rt::Notify release;
  std::promise<void> on_save;
  rt::AsyncMutex queue_lock;
  alerts::AlertQueue queue;
  std::optional<EngineError> save_error;
  std::vector<alerts::AlertQueue> saved;
  std::vector<std::string> deleted_media;

  engine::FrameHub& frames() override { return hub; }
  boost::asio::awaitable<Result<std::optional<designs::Overlay>, EngineError>> overlay_by_token(
      std::string token) override {
    std::lock_guard lock(mutex);
    if (lookup_error) co_return fail(*lookup_error);
    auto it = by_token.find(token);
    co_return it == by_token.end() ? std::nullopt : std::optional<designs::Overlay>(it->second);
  }
  boost::asio::awaitable<Result<json::Value, EngineError>> build_overlay_snapshot(designs::Overlay) override {
    if (hold_snapshot) {
      hold_snapshot = false;
      entered.set_value();
      co_await release.notified();
    }
    if (snapshot_error) co_return fail(*snapshot_error);
    co_return snapshot;
  }
  boost::asio::awaitable<PreviewEvent> preview_event(std::uint64_t n) override {
    PreviewEvent preview;
    preview.event.id = "preview-" + std::to_string(n);
    preview.alert = preview_alert;
    co_return preview;
  }
  rt::AsyncMutex& alert_queue_lock() override { return queue_lock; }
  alerts::AlertQueue& alert_queue() override { return queue; }
  boost::asio::awaitable<Result<void, EngineError>> save_alert_queue(alerts::AlertQueue q) override {
    std::lock_guard lock(mutex);
    saved.push_back(std::move(q));
    if (saved.size() == 1) on_save.set_value();
    if (save_error) co_return fail(*save_error);
    co_return Result<void, EngineError>{};
  }
  boost::asio::awaitable<void> delete_alert_media(std::vector<std::string> ids) override {
    std::lock_guard lock(mutex);
    deleted_media.insert(deleted_media.end(), ids.begin(), ids.end());
    co_return;
  }
};

}  // namespace qv::server::testing
