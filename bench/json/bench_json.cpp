// JSON throughput: records read from text, value-tree parse, compact writing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/json/frame.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace bench {

enum class Platform { Twitch, Youtube, Kick, Facebook, Tips, Quorvel };
QV_JSON_ENUM(Platform, "twitch", "youtube", "kick", "facebook", "tips", "quorvel")

struct Actor {
  Platform platform{};
  std::string id;
  std::string login;
  std::string display_name;
  std::optional<std::string> color;
  std::uint32_t roles = 0;
  bool anonymous = false;
};
QV_JSON_RECORD(Actor,
               field("platform", &Self::platform),
               field("id", &Self::id),
               field("login", &Self::login),
               field("display_name", &Self::display_name),
               field("color", &Self::color),
               field("roles", &Self::roles, defaulted),
               field("anonymous", &Self::anonymous, defaulted))

struct Event {
  std::string id;
  std::uint64_t seq = 0;
  Actor actor;
  std::string content;
  std::int64_t occurred_at = 0;
  double amount = 0;
  float ratio = 0;
  std::vector<std::string> tags;
  std::optional<std::string> reply_to;
};
QV_JSON_RECORD(Event,
               field("id", &Self::id),
               field("seq", &Self::seq),
               field("actor", &Self::actor),
               field("content", &Self::content),
               field("occurred_at", &Self::occurred_at),
               field("amount", &Self::amount),
               field("ratio", &Self::ratio),
               field("tags", &Self::tags, defaulted),
               field("reply_to", &Self::reply_to))

std::vector<Event> sample(int n) {
  std::vector<Event> out;
  for (int i = 0; i < n; ++i) {
    Event e;
    e.id = "01HV" + std::to_string(1000000 + i) + "QZXK4Y7M";
    e.seq = 1734000000000000ull + static_cast<std::uint64_t>(i);
    e.actor = {static_cast<Platform>(i % 6), std::to_string(40000000 + i), "viewer_" + std::to_string(i),
               "Viewer Näme " + std::to_string(i), i % 3 ? std::optional<std::string>("#1E90FF") : std::nullopt,
               static_cast<std::uint32_t>(i % 17), i % 11 == 0};
    e.content = "hello chat, this is message number " + std::to_string(i) + " with a \"quote\" and é";
    e.occurred_at = 1734000000000 + i * 37;
    e.amount = i * 1.25 + 0.1;
    e.ratio = static_cast<float>(i % 100) / 7.0f;
    e.tags = {"first", "vip", "t" + std::to_string(i % 9)};
    if (i % 4 == 0) e.reply_to = "msg-" + std::to_string(i - 1);
    out.push_back(std::move(e));
  }
  return out;
}

// A small document (a request body) and a large one (a data file), by event count.
const std::vector<Event>& events(std::int64_t n = 2000) {
  static const std::vector<Event> small = sample(4);
  static const std::vector<Event> large = sample(2000);
  return n <= 4 ? small : large;
}
const std::string& text(std::int64_t n = 2000) {
  static const std::string small = qv::json::write_text(events(4));
  static const std::string large = qv::json::write_text(events(2000));
  return n <= 4 ? small : large;
}

void ReadRecordsFromText(benchmark::State& state) {
  const std::string& t = text(state.range(0));
  for (auto _ : state) {
    auto r = qv::json::read_text<std::vector<Event>>(t);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}
BENCHMARK(ReadRecordsFromText)->Arg(4)->Arg(2000);

void ParseValueTree(benchmark::State& state) {
  const std::string& t = text(state.range(0));
  for (auto _ : state) {
    auto r = qv::json::parse(t);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}
BENCHMARK(ParseValueTree)->Arg(4)->Arg(2000);

void WriteRecordsCompact(benchmark::State& state) {
  const auto& e = events(state.range(0));
  std::string out;
  for (auto _ : state) {
    out.clear();
    qv::json::write_text_to(out, e);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text(state.range(0)).size()));
}
BENCHMARK(WriteRecordsCompact)->Arg(4)->Arg(2000);

void WriteValueCompact(benchmark::State& state) {
  const qv::json::Value v = qv::json::to_value(events());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = qv::json::write_compact(v);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(WriteValueCompact);

void EncodeFrame(benchmark::State& state) {
  const auto& e = events()[7];
  std::uint64_t seq = 1;
  for (auto _ : state) {
    std::string f = qv::json::encode_frame(seq++, "event", e);
    benchmark::DoNotOptimize(f.data());
  }
}
BENCHMARK(EncodeFrame);

}  // namespace bench
