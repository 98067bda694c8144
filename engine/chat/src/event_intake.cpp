#include "qv/engine/chat/event_intake.hpp"

#include <variant>

#include "chat_steps.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/chat/chat_pipeline.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/log.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/store/db.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/ulid.hpp"

namespace qv::engine {

namespace asio = boost::asio;
using chat_steps::kLogTarget;

namespace {

// Each status change of one payment is an event of its own.
void key_tip_status(Event& event) {
  auto* tip = std::get_if<kinds::Tip>(&event.kind);
  if (tip == nullptr || tip->status == PaymentStatus::Captured || !event.source_id) return;
  std::string_view status = tip->status == PaymentStatus::Pending    ? "pending"
                            : tip->status == PaymentStatus::Refunded ? "refunded"
                                                                     : "disputed";
  event.source_id = std::string(status) + "#" + *event.source_id;
}

bool never_deduplicated(const Event& event) {
  return event.origin == EventOrigin::Test || std::holds_alternative<kinds::NativePoll>(event.kind) ||
         std::holds_alternative<kinds::ViewerCount>(event.kind);
}

bool never_stored(const Event& event) {
  return std::holds_alternative<kinds::ViewerCount>(event.kind) ||
         std::holds_alternative<kinds::NativePoll>(event.kind) || std::holds_alternative<kinds::Connector>(event.kind);
}

bool is_captured_tip(const Event& event) {
  const auto* tip = std::get_if<kinds::Tip>(&event.kind);
  return tip != nullptr && tip->status == PaymentStatus::Captured;
}

bool sub_without_gifter(const Event& event) {
  const auto* sub = std::get_if<kinds::Subscription>(&event.kind);
  return sub != nullptr && !sub->gifted_by;
}

bool alert_routed(const Event& event) {
  const auto& k = event.kind;
  return std::holds_alternative<kinds::Follow>(k) || std::holds_alternative<kinds::Raid>(k) ||
         std::holds_alternative<kinds::GiftBatch>(k) || std::holds_alternative<kinds::PlatformGift>(k) ||
         std::holds_alternative<kinds::PaidMessage>(k) || std::holds_alternative<kinds::RewardRedemption>(k) ||
         std::holds_alternative<kinds::Tip>(k) || sub_without_gifter(event);
}

bool overlay_copy(const Event& event) {
  if (std::holds_alternative<kinds::ChatMessage>(event.kind)) return true;
  if (event.origin != EventOrigin::Live || !alert_routed(event)) return false;
  return !std::holds_alternative<kinds::Tip>(event.kind) || is_captured_tip(event);
}

json::Value held_data(const Event& event, const std::string& reason) {
  json::Value data;
  data.set("event_id", event.id);
  data.set("reason", reason);
  return data;
}

json::Value chatter_data(const Event& event, const ChatterKind& chatter) {
  json::Value data;
  data.set("event_id", event.id);
  if (chatter.kind == ChatterKind::Kind::First) {
    data.set("kind", "first");
  } else {
    data.set("kind", "returning");
    data.set("days", chatter.days);
  }
  return data;
}

struct Stored {
  bool fresh = true;  // false: already stored, the event ends here
  std::optional<chat_steps::NotedChatter> noted;
};

// The insert, and for a chat message the sender's viewer record, in one blocking job: two
// pool hops per message cost more than the writes themselves.
asio::awaitable<Stored> store_event(ChatHost& host, const Event& event, std::int64_t now) {
  auto db = host.db();
  struct Done {
    Result<std::optional<std::uint64_t>, StoreError> stored;
    std::optional<chat_steps::NotedChatter> noted;
  };
  auto stored_job = [db, event]() {
    Done done{store::insert_event(*db, event), std::nullopt};
    const bool duplicate = done.stored && !*done.stored;
    const auto* chat = std::get_if<kinds::ChatMessage>(&event.kind);
    if (chat != nullptr && !duplicate) {
      auto noted = store::note_chatter(*db, chat->actor);
      done.noted.emplace();
      if (noted) done.noted->seen = *noted;
    }
    return done;
  };
  auto joined = co_await rt::run_blocking(std::move(stored_job));
  Stored out;
  if (!joined) {
    log::error(kLogTarget, "couldn't log an event; continuing", {{"err", joined.error().text()}});
  } else if (!joined->stored) {
    log::error(kLogTarget, "couldn't log an event; continuing", {{"err", joined->stored.error().text()}});
    out.noted = std::move(joined->noted);
  } else if (!*joined->stored) {
    out.fresh = false;
    co_return out;
  } else {
    out.noted = std::move(joined->noted);
  }
  host.note_platform_event(event.platform, now);
  co_return out;
}

}  // namespace

std::pair<EventSender, EventReceiver> event_channel(std::size_t capacity) { return rt::mpsc<Event>(capacity); }

asio::awaitable<void> event_pipeline_task(std::shared_ptr<ChatHost> host, EventReceiver receiver) {
  for (;;) {
    std::optional<Event> event = co_await receiver.recv();
    if (!event) co_return;
    co_await ingest_event(*host, std::move(*event));
  }
}

asio::awaitable<void> ingest_event(ChatHost& host, Event event) {
  const std::int64_t now = host.now_ms();
  event.id = new_ulid();
  event.seq = host.frames().next_frame_seq();
  event.received_at = now;
  if (event.occurred_at == 0) event.occurred_at = now;
  key_tip_status(event);

  if (!never_deduplicated(event) && !host.first_sighting(event, now)) {
    log::debug(kLogTarget, "duplicate dropped",
               {{"platform", platform_name(event.platform)}, {"source", event.source_id.value_or("")}});
    co_return;
  }
  if (never_stored(event)) {
    co_await host.handle_unstored(event);
    co_return;
  }
  if (is_captured_tip(event) && event.origin != EventOrigin::Test && event.source_id) {
    const bool admitted = co_await host.admit_before_store(event);
    if (!admitted) co_return;
  }
  std::optional<chat_steps::NotedChatter> noted;
  if (event.origin != EventOrigin::Test) {
    Stored stored = co_await store_event(host, event, now);
    if (!stored.fresh) co_return;
    noted = std::move(stored.noted);
  }

  IntakeState intake;
  const bool chat = std::holds_alternative<kinds::ChatMessage>(event.kind);
  if (chat) {
    ChatOutcome outcome = co_await chat_steps::chat_message_steps(host, event, intake, std::move(noted));
    if (outcome.kind != ChatOutcome::Kind::Pass) intake.broadcast = false;
    if (outcome.kind == ChatOutcome::Kind::Held) intake.hold_reason = std::move(outcome.reason);
  } else {
    co_await host.kind_followups(event);
  }

  host.record_history(event, intake.chatter);
  if (alert_routed(event)) co_await host.alert_pipeline(event);
  if (chat && intake.broadcast) co_await host.speak_chat(event);
  if (intake.broadcast) host.hand_to_automations(event);

  FrameHub& frames = host.frames();
  auto text = frame_event(std::nullopt, event);
  frames.publish_buffered(event.seq, text);
  if (intake.hold_reason) frames.publish_buffered(event.seq, frame(std::nullopt, "held", held_data(event, *intake.hold_reason)));
  if (intake.chatter) frames.publish_buffered(event.seq, frame(std::nullopt, "chatter", chatter_data(event, *intake.chatter)));
  if (!intake.broadcast) co_return;

  co_await host.chat_followups(event);

  if (chat && event.origin == EventOrigin::Live && !event.channel) {
    const Actor& sender = chat_steps::chat_of(event).actor;
    if (sender.id && host.chat_settings()->is_live(event.platform)) {
      host.chat_state()->note_chatter(event.platform, *sender.id);
    }
  }
  if (overlay_copy(event)) {
    FrameTarget target = chat ? FrameTarget(target::Chat{}) : FrameTarget(target::Alerts{});
    frames.publish(LiveFrame{std::move(target), std::move(text), event.seq});
  }
}

}  // namespace qv::engine
