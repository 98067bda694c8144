#include <string>

#include "chat_steps.hpp"
#include "qv/core/chat/builtin_command.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/store/chat/bot_content.hpp"
#include "qv/store/db.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engine::chat_steps {

namespace asio = boost::asio;

namespace {

constexpr std::int64_t kMaxQuotes = 5'000;
constexpr std::size_t kMaxAddedByChars = 60;

std::string line(const store::Quote& q) {
  return chat::format_quote(static_cast<std::uint64_t>(q.id), q.text, q.added_by, q.at);
}

std::string no_quote(std::int64_t n) { return "There's no quote #" + std::to_string(n) + "."; }

}  // namespace

asio::awaitable<std::optional<std::string>> answer_quote_command(ChatHost& host, const Actor& sender,
                                                                 std::string rest, bool privileged) {
  const chat::QuoteRequest request = chat::parse_quote_args(rest);
  using Kind = chat::QuoteRequest::Kind;
  if ((request.kind == Kind::Add || request.kind == Kind::Remove) && !privileged) co_return std::nullopt;
  auto db = host.db();
  switch (request.kind) {
    case Kind::Invalid:
      co_return "Use !quote for a random one, !quote 12 for number 12, and (mods) !quote add <text> or !quote "
                "remove 12.";
    case Kind::Random: {
      auto job = [db] { return store::quote(*db, std::nullopt); };
      auto found = co_await rt::run_blocking(std::move(job));
      if (found && *found && **found) co_return line(***found);
      co_return "No quotes yet. Mods can add one with !quote add <text>.";
    }
    case Kind::ById: {
      const std::int64_t n = request.number;
      auto job = [db, n] { return store::quote(*db, n); };
      auto found = co_await rt::run_blocking(std::move(job));
      if (found && *found && **found) co_return line(***found);
      co_return no_quote(n);
    }
    case Kind::Remove: {
      const std::int64_t n = request.number;
      auto job = [db, n] { return store::delete_quote(*db, n); };
      auto removed = co_await rt::run_blocking(std::move(job));
      if (removed && *removed) co_return "Removed quote #" + std::to_string(n) + ".";
      co_return no_quote(n);
    }
    case Kind::Add: {
      std::string text = request.text;
      auto count_job = [db] { return store::count_quotes(*db); };
      auto counted = co_await rt::run_blocking(std::move(count_job));
      if (counted && *counted && **counted >= kMaxQuotes) {
        co_return "You have " + std::to_string(kMaxQuotes) + " quotes, the most Quorvel keeps. Remove some first.";
      }
      if (!counted) co_return counted.error().text();
      if (!*counted) co_return counted->error().text();
      std::string added_by(truncate_chars(sender.display_name, kMaxAddedByChars));
      auto add_job = [db, text, added_by] { return store::add_quote(*db, text, added_by); };
      auto added = co_await rt::run_blocking(std::move(add_job));
      if (!added) co_return added.error().text();
      if (!*added) co_return added->error().text();
      co_return "Added quote #" + std::to_string((*added)->id) + ".";
    }
  }
  co_return std::nullopt;
}

}  // namespace qv::engine::chat_steps
