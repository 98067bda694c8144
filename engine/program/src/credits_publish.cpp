#include "qv/engine/program/credits_publish.hpp"

#include "qv/core/show/credits.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/frame_target.hpp"

namespace qv::engine {

void publish_credits(const Engine& engine) {
  show::Credits credits;
  {
    auto state = engine.read_pipeline_state();
    credits = state->session.credits;
  }
  json::Value data;
  data.set("credits", json::to_value(credits));
  const std::uint64_t seq = engine.next_seq();
  engine.publish(frame_state(target::Widget{widget_kind::end_credits}, seq, data));
}

}  // namespace qv::engine
