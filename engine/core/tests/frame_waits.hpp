#pragma once
// Frames as engine tests look at them, and a bounded wait for the next one of a type.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "qv/engine/frames/frame_hub.hpp"
#include "qv/json/parse.hpp"

namespace qv::engine::test {

struct SeenFrame {
  std::string type;
  std::optional<std::uint64_t> seq;
  json::Value data;
  // The frame as sent.
  std::string text;
};

inline SeenFrame seen(const std::string& text) {
  auto v = json::parse(text);
  if (!v) return {"<unparsable>", std::nullopt, {}, text};
  SeenFrame f;
  f.text = text;
  if (const json::Value* t = v->find("type"); t && t->as_string()) f.type = *t->as_string();
  if (const json::Value* s = v->find("seq"); s && s->as_u64()) f.seq = *s->as_u64();
  if (const json::Value* d = v->find("data")) f.data = *d;
  return f;
}

inline const std::string& frame_text(const FrameHub::TextReceiver::Value& v) { return *v; }
inline const std::string& frame_text(const FrameHub::FrameReceiver::Value& v) { return *v->text; }

// The next frame of that type from a live-text or overlay-frame receiver; none after 5 s.
template <class Receiver>
boost::asio::awaitable<std::optional<SeenFrame>> next_frame_of(Receiver* rx, std::string type) {
  using namespace boost::asio::experimental::awaitable_operators;
  boost::asio::steady_timer limit(co_await boost::asio::this_coro::executor, std::chrono::seconds(5));
  for (;;) {
    auto got = co_await (rx->recv() || limit.async_wait(boost::asio::use_awaitable));
    if (got.index() == 1) co_return std::nullopt;
    auto& received = std::get<0>(got);
    if (!received) continue;
    SeenFrame f = seen(frame_text(*received));
    if (f.type == type) co_return f;
  }
}

}  // namespace qv::engine::test
