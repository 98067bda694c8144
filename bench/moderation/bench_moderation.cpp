// The chat filter judging one long chat message with a realistic rule set: every rule
// on, 200 blocked terms compared in look-alike form, a few allowed domains.
#include <benchmark/benchmark.h>

#include <string>

#include "qv/core/moderation/chat_filter.hpp"
#include "qv/core/moderation/link_finder.hpp"
#include "qv/core/moderation/matching_text.hpp"

namespace {

qv::bot::FilterConfig realistic_config(bool lookalikes) {
  qv::bot::FilterConfig c;
  c.words.enabled = true;
  c.words.lookalikes = lookalikes;
  for (int i = 0; i < 200; ++i) c.words.list.push_back("badterm" + std::to_string(i) + (i % 3 == 0 ? " phrase" : ""));
  c.links.enabled = true;
  c.links.allow_domains = {"clips.twitch.tv", "youtube.com", "youtu.be", "example.org"};
  c.caps.enabled = true;
  c.emotes.enabled = true;
  c.symbols.enabled = true;
  c.solicitation.enabled = true;
  c.exempt_roles = qv::roles::BROADCASTER | qv::roles::MODERATOR;
  c.max_length = 500;
  return c;
}

// 500 characters of ordinary chat: words, punctuation, a link, an accent and an emoji.
std::string message_500() {
  const std::string piece =
      "Hey everyone, that play was amazing!! Check the clip at youtube.com/watch?v=abc and "
      "tell me what you think \xF0\x9F\x98\x84 caf\xC3\xA9 time, GG wp. ";
  std::string out;
  while (out.size() < 520) out += piece;
  return std::string(out.data(), 500);
}

void BM_JudgeMessage(benchmark::State& state) {
  const qv::bot::FilterConfig config = realistic_config(state.range(0) != 0);
  const std::string text = message_500();
  for (auto _ : state) {
    benchmark::DoNotOptimize(qv::moderation::judge_message(config, qv::roles::SUBSCRIBER, text, 3));
  }
}
BENCHMARK(BM_JudgeMessage)->Arg(1)->Arg(0)->ArgName("lookalikes");

void BM_Skeleton(benchmark::State& state) {
  const std::string text = message_500();
  for (auto _ : state) benchmark::DoNotOptimize(qv::moderation::lookalike_skeleton(text));
}
BENCHMARK(BM_Skeleton);

void BM_FindLinks(benchmark::State& state) {
  const std::string text = message_500();
  for (auto _ : state) benchmark::DoNotOptimize(qv::moderation::find_links(text));
}
BENCHMARK(BM_FindLinks);

}  // namespace
