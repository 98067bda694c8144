#include "qv/engine/intake/stream_live_state.hpp"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/host/studio_host.hpp"
#include "qv/json/value.hpp"
#include "qv/store/stream_health_history.hpp"

namespace qv::engine {

namespace asio = boost::asio;

namespace {

struct StudioFigures {
  std::string canvas = "1920x1080";
  std::uint32_t fps = 60;
  std::optional<std::string> encoder;
  std::uint32_t sample_rate = 48'000;
};

std::optional<std::uint32_t> whole_number(const json::Value* v) {
  if (v == nullptr) return std::nullopt;
  if (const auto* n = v->as_u64(); n != nullptr && *n <= UINT32_MAX) return static_cast<std::uint32_t>(*n);
  return std::nullopt;
}

asio::awaitable<StudioFigures> studio_figures(Engine engine) {
  StudioFigures figures;
  auto host = engine.studio_host();
  if (!host) co_return figures;
  auto stats = co_await (*host)->engine_stats();
  if (!stats) co_return figures;
  const json::Value& o = *stats;
  if (const auto* canvas = o.find("canvas"); canvas != nullptr && canvas->as_string() != nullptr) {
    figures.canvas = *canvas->as_string();
  }
  if (auto fps = whole_number(o.find("fps"))) figures.fps = *fps;
  if (const auto* encoder = o.find("video_encoder"); encoder != nullptr && encoder->as_string() != nullptr) {
    figures.encoder = *encoder->as_string();
  }
  if (auto rate = whole_number(o.find("sample_rate"))) figures.sample_rate = *rate;
  co_return figures;
}

bool any_live(const PipelineState& config) {
  return std::ranges::any_of(config.live, [](const auto& entry) { return entry.second; });
}

bool counts_live_changes(Platform p) { return p == Platform::Twitch || p == Platform::YouTube || p == Platform::Kick; }

void clear_chat_highlight(const Engine& engine) {
  engine.state().chat_highlight.lock()->reset();
  engine.publish_chat_highlight(std::nullopt);
}

// The stream's first platform: everything per stream starts again.
asio::awaitable<void> start_stream(FollowupContext context, const Event& event) {
  clear_chat_highlight(context.engine);
  context.services->publish_credits();
  {
    std::lock_guard lock(context.engine.state().stream_labels.mutex);
    context.engine.state().stream_labels.labels.session = {};
  }
  co_await context.services->update_stream_labels();
  json::Value cleared;
  cleared.set("platform", nullptr);
  context.engine.publish(LiveFrame{target::Chat{}, frame(event.seq, "clear_chat", cleared), event.seq});
  context.engine.broadcast(frame_resync(0));
}

asio::awaitable<void> note_stream_health(FollowupContext context, Platform platform, std::int64_t now) {
  const StudioFigures figures = co_await studio_figures(context.engine);
  const bool live = any_live(*context.engine.read_pipeline_state());
  std::optional<golive::StreamHealthRecord> copy;
  {
    FollowupState& state = *context.state;
    std::lock_guard lock(state.health_mutex);
    if (!state.health && live) {
      golive::StreamHealthRecord record;
      record.id = "stream-" + std::to_string(now);
      record.started_at = now;
      record.canvas = figures.canvas;
      record.fps_target = figures.fps;
      record.encoder_id = figures.encoder;
      record.sample_rate_hz = figures.sample_rate;
      record.destinations = context.services->destination_snapshots();
      state.health = std::move(record);
    }
    if (state.health) {
      auto& platforms = state.health->platforms;
      if (std::ranges::find(platforms, platform) == platforms.end()) platforms.push_back(platform);
      copy = *state.health;
    }
  }
  if (!copy) co_return;
  auto save = [record = std::move(*copy)](store::Db& db) { return store::record_stream_health(db, record); };
  (void)co_await context.engine.with_db(std::move(save));
}

}  // namespace

asio::awaitable<void> stream_online(FollowupContext context, Event event) {
  const auto* online = std::get_if<kinds::StreamOnline>(&event.kind);
  if (online == nullptr) co_return;
  const Platform platform = event.platform;
  const std::int64_t now = event.received_at;
  if (platform != Platform::YouTube) context.services->reset_obs_link();
  if (event.origin == EventOrigin::Live) context.services->post_discord_go_live(platform, online->title);
  bool first = false;
  {
    auto config = context.engine.write_pipeline_state();
    first = !any_live(*config);
    config->live[platform] = true;
    if (first) {
      config->viewer_counts.clear();
      config->session = SessionTally{};
      config->session.started_at = now;
      config->session.credits.started_at = now;
    }
  }
  if (first) context.state->forget_reversals();
  if (counts_live_changes(platform)) context.state->count_live_change(platform);
  context.engine.notify_status_changed();
  if (first) co_await start_stream(context, event);
  if (event.origin == EventOrigin::Live) co_await note_stream_health(context, platform, now);
}

asio::awaitable<void> stream_offline(FollowupContext context, Event event) {
  if (!std::holds_alternative<kinds::StreamOffline>(event.kind)) co_return;
  const Platform platform = event.platform;
  const std::int64_t now = event.received_at;
  const bool live_origin = event.origin == EventOrigin::Live;
  if (platform == Platform::YouTube && live_origin) {
    std::optional<std::int64_t> started = context.engine.read_pipeline_state()->session.started_at;
    context.services->post_youtube_chapters(started ? *started : now - kChaptersLookBackMs);
  }
  std::optional<json::Value> viewers;
  bool none_live = false;
  {
    auto config = context.engine.write_pipeline_state();
    config->live[platform] = false;
    if (config->viewer_counts.erase(platform) > 0) {
      json::Value counts;
      for (Platform p : {Platform::Twitch, Platform::YouTube, Platform::Kick}) {
        auto it = config->viewer_counts.find(p);
        if (it != config->viewer_counts.end()) counts.set(std::string(platform_name(p)), it->second);
      }
      counts.set(std::string(platform_name(platform)), nullptr);
      viewers = std::move(counts);
    }
    none_live = !any_live(*config);
  }
  if (counts_live_changes(platform)) context.state->count_live_change(platform);
  context.engine.notify_status_changed();
  if (viewers) {
    json::Value data;
    data.set("viewers", std::move(*viewers));
    context.engine.publish(frame_state(target::All{}, context.engine.next_seq(), data));
  }
  if (!none_live || !live_origin) co_return;
  if (context.services->any_hub_publishing()) {
    context.services->mark_platforms_ended_with_output();
    co_return;
  }
  co_await context.services->publish_stream_stats();
}

}  // namespace qv::engine
