#include "qv/engine/commands/builtin_commands.hpp"

#include <algorithm>
#include <array>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <utility>
#include <vector>

#include "live_since_read.hpp"
#include "qv/connector/connector.hpp"
#include "qv/core/labels/count_text.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/engine/features/gamble_refusal.hpp"
#include "qv/engine/features/random_seed.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/store/viewers/points.hpp"
#include "qv/store/viewers/viewer_writes.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {

namespace asio = boost::asio;
using chat::BuiltinCommand;
using commands_detail::live_since;

BuiltinTools::BuiltinTools() : random([] { return random_seed(); }), now([] { return qv::now_ms(); }) {}

namespace {

using Reply = std::optional<std::string>;

constexpr std::array<std::string_view, 20> kEightBall = {
    "It is certain.",
    "Without a doubt.",
    "You may rely on it.",
    "Yes, definitely.",
    "As I see it, yes.",
    "Most likely.",
    "Outlook good.",
    "Yes.",
    "Signs point to yes.",
    "It is decidedly so.",
    "Reply hazy, try again.",
    "Ask again later.",
    "Better not tell you now.",
    "Cannot predict now.",
    "Concentrate and ask again.",
    "Don't count on it.",
    "My reply is no.",
    "My sources say no.",
    "Outlook not so good.",
    "Very doubtful.",
};

constexpr std::string_view kPointsOff = "Points are switched off on this channel.";

// Everything one call reads, gathered once.
struct Call {
  Engine engine;
  Platform platform;
  const Actor& speaker;
  const bot::ModulesConfig& modules;
  const BuiltinRequest& request;
  const BuiltinTools& tools;

  [[nodiscard]] std::string at_name() const { return "@" + speaker.display_name; }
  [[nodiscard]] std::optional<std::string_view> arg(std::size_t i) const {
    if (i >= request.args.size()) return std::nullopt;
    return request.args[i];
  }
};

std::string strip_at(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of('@'), text.size()));
  return std::string(text);
}

bot::LoyaltyConfig loyalty_config(const Engine& engine) { return engine.read_pipeline_state()->bot.loyalty; }

// --- platform lookups, each raced against the deadline -----------------------------------

asio::awaitable<void> deadline(std::chrono::steady_clock::duration span) {
  asio::steady_timer timer(co_await asio::this_coro::executor, span);
  boost::system::error_code ec;
  co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
}

template <class T>
asio::awaitable<std::optional<T>> within(asio::awaitable<Result<std::optional<T>, ConnectorError>> call,
                                         std::chrono::steady_clock::duration span) {
  using namespace asio::experimental::awaitable_operators;
  auto raced = co_await (std::move(call) || deadline(span));
  if (raced.index() == 1) co_return std::nullopt;
  auto answer = std::move(std::get<0>(raced));
  if (!answer) co_return std::nullopt;
  co_return std::move(*answer);
}

asio::awaitable<Result<std::optional<std::string>, ConnectorError>> lookup_user(std::shared_ptr<Connector> connector,
                                                                                std::string login) {
  co_return co_await connector->lookup_user(std::move(login));
}

asio::awaitable<Result<std::optional<std::int64_t>, ConnectorError>> followed_since(
    std::shared_ptr<Connector> connector, std::string user_id) {
  co_return co_await connector->followed_since(std::move(user_id));
}

// --- store reads (blocking) ---------------------------------------------------------------

Result<std::optional<std::int64_t>, StoreError> read_balance(store::Db& db, Platform platform,
                                                             const std::string& user_id) {
  return db.read_connection([&](store::Connection& c) -> Result<std::optional<std::int64_t>, StoreError> {
    auto viewer = QV_TRY(store::viewer_id_of(c, platform, user_id));
    if (!viewer) return std::optional<std::int64_t>();
    return store::points(c, *viewer);
  });
}

// None or a failed read count as 0.
asio::awaitable<std::int64_t> balance_or_zero(const Engine& engine, Platform platform, std::string user_id) {
  auto job = [platform, user_id](store::Db& db) { return read_balance(db, platform, user_id); };
  auto read = co_await engine.with_db(std::move(job));
  co_return read ? read->value_or(0) : 0;
}

asio::awaitable<std::optional<store::ViewerName>> find_viewer(const Engine& engine, Platform platform,
                                                              std::string name) {
  auto job = [platform, name](store::Db& db) { return store::find_viewer_by_name(db, platform_name(platform), name); };
  auto found = co_await engine.with_db(std::move(job));
  if (!found) co_return std::nullopt;
  co_return std::move(*found);
}

// --- commands that only read ----------------------------------------------------------------

Reply eight_ball(const Call& call) {
  if (call.request.rest.empty()) return call.at_name() + ", ask me a question: !8ball will we win?";
  return call.at_name() + ", " + std::string(kEightBall[call.tools.random() % kEightBall.size()]);
}

Reply dice(const Call& call) {
  auto spec = chat::parse_dice_args(call.arg(0));
  if (!spec) return call.at_name() + ", " + spec.error();
  std::vector<std::uint64_t> draws(spec->count);
  for (auto& draw : draws) draw = call.tools.random();
  return call.at_name() + " " + chat::format_dice_roll(spec->count, spec->sides, draws);
}

Reply uptime(const Call& call) {
  const auto since = live_since(call.engine);
  if (!since) return "We're not live right now.";
  return "We've been live for " + chat::format_duration_words(call.tools.now() - *since) + ".";
}

asio::awaitable<Reply> watch_time(const Call& call) {
  if (!call.speaker.id) co_return std::nullopt;
  const std::string id = *call.speaker.id;
  const Platform platform = call.platform;
  auto job = [platform, id](store::Db& db) { return store::watch_minutes(db, platform_name(platform), id); };
  auto minutes = co_await call.engine.with_db(std::move(job));
  if (!minutes) co_return std::nullopt;
  const std::int64_t count = minutes->value_or(0);
  if (count <= 0) co_return call.at_name() + ", your watch time starts counting while you chat during a stream.";
  co_return call.at_name() + " has watched for " + chat::format_duration_words(count * 60'000) + ".";
}

asio::awaitable<Reply> follow_age(const Call& call) {
  const std::optional<std::string_view> first = call.arg(0);
  std::string subject_id;
  std::string subject_name;
  const std::string typed = first ? strip_at(*first) : std::string();
  if (!typed.empty()) {
    auto viewer = co_await find_viewer(call.engine, call.platform, typed);
    if (!viewer) co_return "I haven't seen @" + typed + " in chat yet.";
    subject_id = viewer->user_id;
    subject_name = viewer->display_name;
  } else {
    if (!call.speaker.id) co_return std::nullopt;
    if (!first && (call.speaker.roles & roles::BROADCASTER) != 0) co_return call.at_name() + ", it's your channel!";
    subject_id = *call.speaker.id;
    subject_name = call.speaker.display_name;
  }

  std::optional<std::int64_t> since;
  if (auto connector = call.engine.connector(call.platform)) {
    auto asked = within(followed_since(std::move(connector), subject_id), call.tools.platform_deadline);
    since = co_await std::move(asked);
  }
  if (!since) {
    const Platform platform = call.platform;
    auto job = [platform, subject_id](store::Db& db) { return store::first_follow_at(db, platform, subject_id); };
    auto logged = co_await call.engine.with_db(std::move(job));
    if (logged) since = *logged;
  }
  if (!since) co_return subject_name + " doesn't follow the channel yet.";
  co_return subject_name + " has followed for " + chat::format_duration_words(call.tools.now() - *since) + ".";
}

std::string channel_page(Platform platform, std::string_view target) {
  switch (platform) {
    case Platform::Twitch:
      return "https://www.twitch.tv/" + to_lower(target);
    case Platform::Kick:
      return "https://kick.com/" + to_lower(target);
    default:
      return {};
  }
}

asio::awaitable<Reply> shoutout(const Call& call) {
  const std::string target = call.arg(0) ? strip_at(*call.arg(0)) : std::string();
  if (target.empty()) co_return call.at_name() + ", who? Type !so @name.";
  templates::TemplateValues values;
  values.insert_or_assign("target", target);
  values.insert_or_assign("target_game_note", "");
  if (auto connector = call.engine.connector(call.platform)) {
    auto asked = within(lookup_user(std::move(connector), target), call.tools.platform_deadline);
    auto game = co_await std::move(asked);
    if (game) values.insert_or_assign("target_game_note", "They were last playing " + *game + ".");
  }
  values.insert_or_assign("url", channel_page(call.platform, target));
  auto parsed = templates::parse_template(call.modules.shoutout.template_);
  const std::string text = parsed ? templates::render_template(*parsed, values) : std::string();
  std::string collapsed;
  for (std::string_view piece : split_unicode_ws(text)) {
    if (!collapsed.empty()) collapsed += ' ';
    collapsed.append(piece);
  }
  co_return collapsed;
}

// --- points games ----------------------------------------------------------------------------

std::string refusal_text(const Call& call, const chat::WagerCheck& check, std::string_view points_name) {
  using K = chat::WagerCheck::Kind;
  GambleRefusal kind = GambleRefusal::NotAnAmount;
  switch (check.kind) {
    case K::BelowMinimum:
      kind = GambleRefusal::BelowMinimum;
      break;
    case K::AboveMaximum:
      kind = GambleRefusal::AboveMaximum;
      break;
    case K::NotEnough:
      kind = GambleRefusal::MoreThanOwned;
      break;
    case K::Ok:
    case K::Unreadable:
      break;
  }
  return gamble_refusal_text(call.speaker.display_name, kind, check.amount, points_name);
}

asio::awaitable<Reply> roulette(const Call& call) {
  const bot::LoyaltyConfig loyalty = loyalty_config(call.engine);
  if (!loyalty.enabled) co_return std::string(kPointsOff);
  if (!call.speaker.id) co_return std::nullopt;
  const std::string id = *call.speaker.id;
  const std::int64_t balance = co_await balance_or_zero(call.engine, call.platform, id);
  const auto& config = call.modules.roulette;
  const chat::WagerCheck bet = chat::parse_wager(call.arg(0), balance, config.min_bet, config.max_bet);
  if (bet.kind != chat::WagerCheck::Kind::Ok) co_return refusal_text(call, bet, loyalty.name);

  const std::uint64_t threshold = std::clamp<std::uint64_t>(config.win_percent, 1, 99);
  const bool won = call.tools.random() % 100 < threshold;
  const std::int64_t delta = won ? bet.amount : -bet.amount;
  const Platform platform = call.platform;
  auto job = [platform, id, delta](store::Db& db) { return store::change_points(db, platform, id, delta, false); };
  auto changed = co_await call.engine.with_db(std::move(job));
  if (!changed) co_return std::nullopt;
  const auto amount = [&](std::int64_t n) { return labels::format_count(n, loyalty.name); };
  switch (changed->outcome) {
    case store::PointsOutcome::Applied:
      if (won)
        co_return call.at_name() + " won " + amount(bet.amount) + " and now has " + amount(changed->balance) + "!";
      co_return call.at_name() + " lost " + amount(bet.amount) + " and now has " + amount(changed->balance) + ".";
    case store::PointsOutcome::NotEnough:
      co_return call.at_name() + ", you only have " + amount(changed->balance) + ".";
    case store::PointsOutcome::OverLimit:
      co_return call.at_name() + ", you can't hold any more " + loyalty.name + ".";
  }
  co_return std::nullopt;
}

asio::awaitable<Reply> challenge(const Call& call) {
  const bot::LoyaltyConfig loyalty = loyalty_config(call.engine);
  if (!loyalty.enabled) co_return std::string(kPointsOff);
  if (!call.speaker.id) co_return std::nullopt;
  const std::string opponent = call.arg(0) ? strip_at(*call.arg(0)) : std::string();
  if (opponent.empty()) co_return call.at_name() + ", duel someone: !duel @name 100";
  if (call.speaker.login && ascii_iequal(*call.speaker.login, opponent)) {
    co_return call.at_name() + ", you can't duel yourself.";
  }
  auto found = co_await find_viewer(call.engine, call.platform, opponent);
  if (!found) co_return "I haven't seen @" + opponent + " in chat yet.";

  const std::int64_t balance = co_await balance_or_zero(call.engine, call.platform, *call.speaker.id);
  const auto& config = call.modules.duel;
  const chat::WagerCheck bet = chat::parse_wager(call.arg(1), balance, 1, config.max_bet);
  if (bet.kind == chat::WagerCheck::Kind::Unreadable) {
    co_return call.at_name() + ", say how much: !duel @" + opponent + " 100";
  }
  if (bet.kind != chat::WagerCheck::Kind::Ok) co_return refusal_text(call, bet, loyalty.name);

  const std::int64_t now = call.tools.now();
  engage::PendingDuel duel{std::string(platform_name(call.platform)),
                           *call.speaker.id,
                           call.speaker.display_name,
                           to_lower(opponent),
                           bet.amount,
                           now + static_cast<std::int64_t>(config.accept_s) * 1'000};
  if (auto refused = call.tools.duels->offer(std::move(duel), now)) co_return call.at_name() + ", " + *refused;
  co_return "@" + found->display_name + ", " + call.speaker.display_name + " challenges you to a duel for " +
      labels::format_count(bet.amount, loyalty.name) + "! Type !accept or !deny within " +
      std::to_string(config.accept_s) + " seconds.";
}

enum class Transfer : std::uint8_t { Done, Off };

// The loser pays and the winner is paid in one transaction: either both balances change
// or neither does, so no points vanish when the winner can't hold more.
Result<Transfer, StoreError> transfer(store::Db& db, Platform platform, const std::string& loser,
                                      const std::string& winner, std::int64_t bet) {
  return db.write_transaction([&](store::Connection& c) -> Result<Transfer, StoreError> {
    auto loser_id = QV_TRY(store::viewer_id_of(c, platform, loser));
    auto winner_id = QV_TRY(store::viewer_id_of(c, platform, winner));
    if (!loser_id || !winner_id) return fail(StoreError::NotFound{"viewer"});
    const std::int64_t paying = QV_TRY(store::points_or_zero(c, *loser_id));
    const std::int64_t paid = QV_TRY(store::points_or_zero(c, *winner_id));
    if (paying < bet || paid > store::MAX_POINTS - bet) return Transfer::Off;
    QV_TRY(store::set_points(c, *loser_id, paying - bet));
    QV_TRY(store::set_points(c, *winner_id, paid + bet));
    return Transfer::Done;
  });
}

asio::awaitable<Reply> answer_duel(const Call& call) {
  const std::string key = call.speaker.login ? *call.speaker.login : to_lower(call.speaker.display_name);
  auto duel = call.tools.duels->take(platform_name(call.platform), key, call.tools.now());
  if (!duel) co_return std::nullopt;
  if (call.request.command == BuiltinCommand::Decline) {
    co_return call.speaker.display_name + " turned down the duel with " + duel->challenger_name + ".";
  }
  if (!call.speaker.id) co_return std::nullopt;

  const Platform platform = call.platform;
  const std::string speaker_id = *call.speaker.id;
  const std::string challenger_id = duel->challenger;
  auto read_job = [platform, speaker_id,
                   challenger_id](store::Db& db) -> Result<std::pair<std::int64_t, std::int64_t>, StoreError> {
    auto challenger = QV_TRY(read_balance(db, platform, challenger_id));
    auto speaker = QV_TRY(read_balance(db, platform, speaker_id));
    return std::pair{challenger.value_or(0), speaker.value_or(0)};
  };
  auto balances = co_await call.engine.with_db(std::move(read_job));
  if (!balances) co_return std::nullopt;
  const bot::LoyaltyConfig loyalty = loyalty_config(call.engine);
  const std::string stake = labels::format_count(duel->bet, loyalty.name);
  if (balances->second < duel->bet) co_return call.at_name() + ", you need " + stake + " to take this duel.";
  if (balances->first < duel->bet) {
    co_return duel->challenger_name + " doesn't have " + stake + " any more; the duel is off.";
  }

  const bool speaker_wins = (call.tools.random() & 1U) == 1U;
  const std::string& winner_id = speaker_wins ? speaker_id : challenger_id;
  const std::string& loser_id = speaker_wins ? challenger_id : speaker_id;
  const std::string& winner = speaker_wins ? call.speaker.display_name : duel->challenger_name;
  const std::string& loser = speaker_wins ? duel->challenger_name : call.speaker.display_name;
  const std::int64_t bet = duel->bet;
  auto move_job = [platform, loser_id, winner_id, bet](store::Db& db) {
    return transfer(db, platform, loser_id, winner_id, bet);
  };
  auto moved = co_await call.engine.with_db(std::move(move_job));
  if (!moved) co_return std::nullopt;
  if (*moved == Transfer::Off) co_return "The duel is off: someone's points changed meanwhile.";
  co_return winner + " wins the duel against " + loser + " and takes " + stake + "!";
}

}  // namespace

asio::awaitable<std::optional<std::string>> answer_builtin_command(Engine engine, const Event& message,
                                                                   const Actor& speaker,
                                                                   const bot::ModulesConfig& modules,
                                                                   const BuiltinRequest& request,
                                                                   const BuiltinTools& tools) {
  const Call call{std::move(engine), message.platform, speaker, modules, request, tools};
  switch (request.command) {
    case BuiltinCommand::EightBall:
      co_return eight_ball(call);
    case BuiltinCommand::Dice:
      co_return dice(call);
    case BuiltinCommand::Uptime:
      co_return uptime(call);
    case BuiltinCommand::Watchtime:
      co_return co_await watch_time(call);
    case BuiltinCommand::Followage:
      co_return co_await follow_age(call);
    case BuiltinCommand::Shoutout:
      co_return co_await shoutout(call);
    case BuiltinCommand::Gamble:
      co_return co_await roulette(call);
    case BuiltinCommand::Duel:
      co_return co_await challenge(call);
    case BuiltinCommand::Accept:
    case BuiltinCommand::Decline:
      co_return co_await answer_duel(call);
    case BuiltinCommand::Game:
    case BuiltinCommand::Title: {
      if (!tools.game_title) co_return std::nullopt;
      auto answered =
          tools.game_title(call.engine, speaker, modules, request.command, request.rest, request.privileged);
      co_return co_await std::move(answered);
    }
    case BuiltinCommand::Quote:
    case BuiltinCommand::None:
      break;
  }
  co_return std::nullopt;
}

}  // namespace qv::engine
