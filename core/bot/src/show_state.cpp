#include "qv/core/bot/giveaway.hpp"
#include "qv/core/bot/pinned_message.hpp"

namespace qv::bot {

json::Value serialize_giveaway_entry(const GiveawayEntry& entry) { return json::to_value(entry); }
json::Value serialize_giveaway(const Giveaway& giveaway) { return json::to_value(giveaway); }

json::Value serialize_pinned_message(const PinnedMessage& pin) {
  json::Value v = json::to_value(pin);
  // The actor's own writer decides its form.
  v.set("actor", serialize_actor_value(pin.actor));
  return v;
}

}  // namespace qv::bot
