#include "qv/core/events/actor.hpp"

namespace qv {

Actor Actor::anonymous_on(Platform p) {
  Actor a;
  a.platform = p;
  a.login = "anonymous";
  a.display_name = "Anonymous";
  a.anonymous = true;
  return a;
}

json::Value serialize_actor_value(const Actor& a) { return json::to_value(a); }

void write_actor_compact(std::string& out, const Actor& a) { json::write_text_to(out, a); }

}  // namespace qv
