#include "qv/core/events/event_kind.hpp"

namespace qv {

std::string write_event_kind(const EventKind& k) { return json::write_text(k); }

Result<EventKind, json::Error> read_event_kind(std::string_view text) { return json::read_text<EventKind>(text); }

json::Value event_kind_to_value(const EventKind& k) { return json::to_value(k); }

bool read_event_kind_tag(json::TextReader& in, EventType& out) {
  const int c = in.peek();
  if (c < 0) return in.fail(json::Category::Eof, "EOF while parsing a value");
  if (c == '"') {
    std::string_view s;
    if (!in.string(s)) return false;
    const auto t = event_type_from_name(s);
    if (!t) {
      const auto& names = json::enum_of<EventType>.names;
      return in.fail_data(json::unknown_variant(s, names.data(), names.size()));
    }
    out = *t;
    return true;
  }
  const bool starts_value = c == '{' || c == '[' || c == 't' || c == 'f' || c == 'n' || c == '-' ||
                            (c >= '0' && c <= '9');
  if (!starts_value) return in.fail(json::Category::Syntax, "expected value", true);
  return in.fail_invalid_type("variant identifier");
}

}  // namespace qv

namespace qv {

const Actor* event_actor(const EventKind& k) {
  return std::visit(
      [](const auto& v) -> const Actor* {
        using K = std::remove_cvref_t<decltype(v)>;
        if constexpr (requires { v.actor; }) {
          if constexpr (std::is_same_v<decltype(v.actor), Actor>) return &v.actor;
        }
        if constexpr (requires { v.target; }) return &v.target;
        if constexpr (std::is_same_v<K, kinds::Raid>) return &v.from;
        if constexpr (std::is_same_v<K, kinds::GiftBatch>) return &v.gifter;
        return nullptr;
      },
      k);
}

}  // namespace qv
