// Rendering a typical chat reply: five placeholders, one with a filter.
#include <benchmark/benchmark.h>

#include "qv/core/templates/template.hpp"

namespace {

constexpr std::string_view kReply =
    "Thanks {user} for the {count} subs on {platform}! We're playing {game|title} and have been live for {uptime}.";

const qv::templates::TemplateValues& values() {
  static const qv::templates::TemplateValues v{
      {"user", "StreamFan42"}, {"count", "5"}, {"platform", "Twitch"}, {"game", "hollow knight"}, {"uptime", "2h 5m"}};
  return v;
}

void BM_ParseAndRender(benchmark::State& state) {
  for (auto _ : state) {
    auto tmpl = qv::templates::parse_template(kReply);
    std::string out = qv::templates::render_template(*tmpl, values());
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ParseAndRender);

void BM_RenderOnly(benchmark::State& state) {
  const auto tmpl = qv::templates::parse_template(kReply);
  for (auto _ : state) {
    std::string out = qv::templates::render_template(*tmpl, values());
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RenderOnly);

}  // namespace
