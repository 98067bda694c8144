#include <algorithm>

#include "chat_steps.hpp"
#include "qv/core/chat/chat_command.hpp"
#include "qv/core/chat/counter.hpp"
#include "qv/core/chat/reply_text.hpp"
#include "qv/core/engage/loyalty.hpp"
#include "qv/core/labels/count_text.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/features/counter_change.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/json/parse.hpp"
#include "qv/log.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/store/viewers/points.hpp"
#include "qv/store/viewers/viewer_writes.hpp"

namespace qv::engine::chat_steps {

namespace asio = boost::asio;

namespace {

constexpr std::string_view kCounterNotFound = "That counter doesn't exist.";

std::string usage_text(std::string_view command) {
  std::string c(command);
  return "Use " + c + " to see it, " + c + " + or " + c + " - to change it, " + c + " set 10, or " + c + " reset.";
}

}  // namespace

Result<std::int64_t, StoreError> change_counter(store::Db& db, const std::string& name, chat::CounterAction action) {
  CounterChange change = CounterChange::reset();
  if (action.kind == chat::CounterAction::Kind::Add) change = CounterChange::add(action.amount);
  if (action.kind == chat::CounterAction::Kind::Set) change = CounterChange::set(action.amount);
  return change_counter_row(db, name, change);
}

Result<bool, StoreError> label_uses_counter(store::Db& db, const std::string& name) {
  return db.read_connection([&](store::Connection& c) -> Result<bool, StoreError> {
    auto rows = QV_TRY(c.query_rows("SELECT widgets FROM overlays"));
    for (const auto& row : rows) {
      auto text = QV_TRY(row.text(0));
      auto widgets = json::parse(text);
      if (!widgets || widgets->as_array() == nullptr) continue;
      for (const json::Value& widget : *widgets->as_array()) {
        const json::Value* kind = widget.find("kind");
        if (kind == nullptr || kind->as_string() == nullptr || *kind->as_string() != "label") continue;
        const json::Value* config = widget.find("config");
        const json::Value* tmpl = config != nullptr ? config->find("template") : nullptr;
        if (tmpl == nullptr || tmpl->as_string() == nullptr) continue;
        auto names = chat::template_counters(*tmpl->as_string());
        if (std::ranges::find(names, name) != names.end()) return true;
      }
    }
    return false;
  });
}

Result<std::optional<std::int64_t>, StoreError> points_balance(store::Db& db, Platform platform,
                                                               const std::string& user_id) {
  return db.read_connection([&](store::Connection& c) -> Result<std::optional<std::int64_t>, StoreError> {
    auto viewer = QV_TRY(store::viewer_id_of(c, platform, user_id));
    if (!viewer) return std::optional<std::int64_t>();
    return store::points(c, *viewer);
  });
}

asio::awaitable<void> run_counter_command(ChatHost& host, const Event& event, const Actor& sender,
                                          bot::CounterDef def, std::vector<std::string> args, bool mod,
                                          std::string key) {
  std::vector<std::string_view> words(args.begin(), args.end());
  chat::CounterAction action = chat::parse_counter_args(words);
  const std::string command = def.command.value_or("");
  if (!mod) action = {chat::CounterAction::Kind::Show, 0};
  if (action.kind == chat::CounterAction::Kind::Invalid) {
    co_await reply_in_chat(host, event, usage_text(command));
    co_return;
  }
  auto state = host.chat_state();
  if (!mod) {
    const std::int64_t now = host.now_ms();
    if (!state->cooldown_ok(command + ":*", 3, now) || !state->cooldown_ok(command + ":" + key, 10, now)) co_return;
  }
  if (!state->counters.by_name(def.name)) {
    log::warn(kLogTarget, "a counter command failed", {{"err", kCounterNotFound}});
    co_return;
  }
  if (action.kind != chat::CounterAction::Kind::Show) {
    auto db = host.db();
    std::string name = def.name;
    auto changed_job = [db, name, action] { return change_counter(*db, name, action); };
    auto changed = co_await rt::run_blocking(std::move(changed_job));
    if (!changed || !*changed) {
      log::warn(kLogTarget, "a counter command failed",
                {{"err", !changed ? changed.error().text() : changed->error().text()}});
      co_return;
    }
    const std::int64_t value = **changed;
    state->counters.set_value(def.name, value);
    json::Value data;
    data.set("name", def.name);
    data.set("value", value);
    host.frames().publish_text(frame(std::nullopt, "counter", data));
    auto shown_job = [db, name] { return label_uses_counter(*db, name); };
    auto shown = co_await rt::run_blocking(std::move(shown_job));
    if (shown && *shown && **shown) co_await host.refresh_labels();
  }
  auto current = state->counters.by_name(def.name);
  if (!current) {
    log::warn(kLogTarget, "a counter command failed", {{"err", kCounterNotFound}});
    co_return;
  }
  co_await reply_in_chat(host, event, chat::counter_reply(*current, state->counters.value(def.name),
                                                          sender.display_name));
}

asio::awaitable<bool> run_points_command(ChatHost& host, const Event& event, const Actor& sender, std::string text) {
  auto settings = host.chat_settings();
  const bot::LoyaltyConfig& loyalty = settings->loyalty;
  if (!loyalty.enabled) co_return false;
  if (const auto command = chat::parse_chat_command(text)) {
    const bool custom = std::ranges::any_of(settings->commands, [&](const bot::Command& c) {
      return c.enabled && chat::command_matches(c, command->word);
    });
    if (custom) co_return false;
  }
  const auto points = engage::parse_points_command(loyalty, text);
  if (!points) co_return false;
  if (!sender.id) co_return true;
  const bool mod = is_mod(sender);
  const std::string& name = loyalty.name;
  auto db = host.db();
  const Platform platform = event.platform;
  std::string reply;

  switch (points->kind) {
    case engage::PointsCommand::Kind::Balance: {
      if (!mod) {
        auto state = host.chat_state();
        std::lock_guard lock(state->balance_mutex);
        if (!state->balance_cooldowns.try_take(platform, *sender.id, host.now_ms())) co_return true;
      }
      std::string user_id = *sender.id;
      auto balance_job = [db, platform, user_id] { return points_balance(*db, platform, user_id); };
      auto balance = co_await rt::run_blocking(std::move(balance_job));
      std::int64_t amount = 0;
      if (balance && *balance && **balance) amount = ***balance;
      reply = "@" + sender.display_name + ", you have " + labels::format_count(amount, name) + ".";
      break;
    }
    case engage::PointsCommand::Kind::Usage:
      if (!mod) co_return true;
      reply = points->usage;
      break;
    case engage::PointsCommand::Kind::Add:
    case engage::PointsCommand::Kind::Remove: {
      if (!mod) co_return true;
      const bool add = points->kind == engage::PointsCommand::Kind::Add;
      std::string target = points->target;
      auto found_job = [db, platform, target] { return store::find_viewer_by_name(*db, platform_name(platform), target); };
      auto found = co_await rt::run_blocking(std::move(found_job));
      if (!found || !*found || !**found) {
        reply = "I haven't seen @" + target + " in chat yet.";
        break;
      }
      const store::ViewerName viewer = ***found;
      const std::int64_t delta = add ? points->amount : -points->amount;
      auto changed_job = [db, platform, viewer, delta] {
        return store::change_points(*db, platform, viewer.user_id, delta, true);
      };
      auto changed = co_await rt::run_blocking(std::move(changed_job));
      if (!changed || !*changed) {
        reply = "Couldn't change their points just now.";
      } else if ((*changed)->outcome == store::PointsOutcome::OverLimit) {
        reply = viewer.display_name + " can't hold any more " + name + ".";
      } else if ((*changed)->outcome == store::PointsOutcome::Applied) {
        const std::string balance = labels::format_count((*changed)->balance, name);
        reply = add ? "Gave " + labels::format_count(points->amount, name) + " to " + viewer.display_name +
                          ". They have " + balance + " now."
                    : "Took " + labels::format_count(points->amount, name) + " from " + viewer.display_name +
                          ". They have " + balance + " now.";
      } else {
        reply = "Couldn't change their points just now.";
      }
      break;
    }
  }
  if (auto connector = host.connector(platform)) {
    co_await send_chat_action(std::move(connector), chat::sanitize_chat_reply(reply), event.source_id,
                              "answer a points command");
  }
  co_return true;
}

}  // namespace qv::engine::chat_steps
