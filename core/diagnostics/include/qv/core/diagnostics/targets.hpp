#pragma once
// The chat-send body and the platforms its message goes to: one name or a list of names.
// Plain values; any thread.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qv/core/bot/moderation_refs.hpp"
#include "qv/json/codec.hpp"
#include "qv/json/record.hpp"
#include "qv/json/text_reader.hpp"

namespace qv::diagnostics {

struct Targets {
  std::variant<std::string, std::vector<std::string>> names;
  bool operator==(const Targets&) const = default;
};

inline constexpr const char* kTargetsMismatch = "data did not match any variant of untagged enum Targets";

}  // namespace qv::diagnostics

namespace qv::json {

// Taken whole first, then tried as one name and as a list of names; the failed attempts'
// own errors are not reported.
template <>
struct Codec<qv::diagnostics::Targets> {
  using T = qv::diagnostics::Targets;
  static std::string expected() { return "untagged enum Targets"; }
  static bool from_value(const Value& v, T& out) {
    if (const auto* s = v.as_string()) {
      out.names = *s;
      return true;
    }
    const auto* a = v.as_array();
    if (a == nullptr) return false;
    std::vector<std::string> names;
    names.reserve(a->size());
    for (const auto& e : *a) {
      const auto* s = e.as_string();
      if (s == nullptr) return false;
      names.push_back(*s);
    }
    out.names = std::move(names);
    return true;
  }
  static bool read(TextReader& in, T& out) {
    Value v;
    if (!in.value(v)) return false;
    return from_value(v, out) || in.fail_data(qv::diagnostics::kTargetsMismatch);
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, T& out) {
    return from_value(to_plain_value(n), out) || in.fail(qv::diagnostics::kTargetsMismatch);
  }
  static void write(Writer& w, const T& v) {
    if (const auto* s = std::get_if<std::string>(&v.names)) return Codec<std::string>::write(w, *s);
    Codec<std::vector<std::string>>::write(w, std::get<std::vector<std::string>>(v.names));
  }
  static Value to_value(const T& v) {
    if (const auto* s = std::get_if<std::string>(&v.names)) return Value(*s);
    return Codec<std::vector<std::string>>::to_value(std::get<std::vector<std::string>>(v.names));
  }
};

}  // namespace qv::json

namespace qv::diagnostics {

// Members it does not name are ignored; a null `reply_to` is the same as none.
struct SendBody {
  std::string text;
  Targets platforms;
  std::optional<bot::ReplyTo> reply_to;
  bool operator==(const SendBody&) const = default;
};
QV_JSON_RECORD(SendBody,
               field("text", &Self::text),
               field("platforms", &Self::platforms),
               field("reply_to", &Self::reply_to))

}  // namespace qv::diagnostics
