// find_alert_rule over 200 enabled rules whose looks carry nested conditions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qv/core/alerts/alert_match.hpp"
#include "qv/json/read.hpp"

namespace {

using namespace qv;
using namespace qv::alerts;

Condition nested(int i) {
  // any(all(amount >= big, tier >= 2), all(message contains a word, platform is kick), months >= big)
  const std::string text = R"({"type":"any","of":[)"
                           R"({"type":"all","of":[{"type":"amount_at_least","value":)" +
                           std::to_string(100000 + i) +
                           R"(,"currency":"USD"},{"type":"tier_at_least","tier":2}]},)"
                           R"({"type":"all","of":[{"type":"message_contains","text":"word)" +
                           std::to_string(i) +
                           R"("},{"type":"platform_is","platform":"kick"}]},)"
                           R"({"type":"months_at_least","months":)" +
                           std::to_string(5000 + i) + "}]}";
  return *json::read_text<Condition>(text);
}

// 200 rules for tips; only the last has a default look, so the walk visits them all.
std::vector<AlertRule> rules() {
  std::vector<AlertRule> out;
  for (int i = 0; i < 200; ++i) {
    AlertRule r;
    r.id = "r" + std::to_string(i);
    r.enabled = true;
    r.kinds = {"follow", "tip"};
    for (int k = 0; k < 3; ++k) {
      Variation v = Variation::default_named(r.id + "-" + std::to_string(k), "{name}");
      v.condition = nested(i * 3 + k);
      v.priority = k;
      r.variations.push_back(std::move(v));
    }
    if (i == 199) r.variations.push_back(Variation::default_named("last", "{name}"));
    out.push_back(std::move(r));
  }
  return out;
}

Event tip_event() {
  kinds::Tip t;
  t.actor.display_name = "Tia";
  t.money = Money{2500, "USD"};
  t.message = "Great stream, keep it up!";
  t.status = PaymentStatus::Captured;
  Event e;
  e.platform = Platform::Tips;
  e.kind = std::move(t);
  return e;
}

void BM_FindAlertRuleWalksAll(benchmark::State& state) {
  const auto rs = rules();
  const Event e = tip_event();
  std::uint64_t seed = 1;
  for (auto _ : state) {
    auto m = find_alert_rule(rs, e, seed);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_FindAlertRuleWalksAll);

void BM_FindAlertRuleNoMessage(benchmark::State& state) {
  const auto rs = rules();
  Event e = tip_event();
  std::get<kinds::Tip>(e.kind).message.reset();
  std::uint64_t seed = 1;
  for (auto _ : state) {
    auto m = find_alert_rule(rs, e, seed);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_FindAlertRuleNoMessage);

}  // namespace
