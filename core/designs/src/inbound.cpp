#include "qv/core/designs/inbound.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace qv::designs {

namespace {

using json::Category;
using json::Codec;
using json::Content;
using json::TextReader;
using json::TreeReader;

enum class MessageType : std::uint8_t { Hello, Ack, Visibility };
QV_JSON_ENUM(MessageType, "hello", "ack", "visibility")

constexpr std::string_view kExpected = "adjacently tagged enum Inbound";

// `data` must be an object of the named variant; an array is not taken here.
template <class T>
bool read_data_text(TextReader& in, T& out) {
  if (in.peek() != '{') return in.fail_invalid_type(Codec<T>::expected());
  return Codec<T>::read_object(in, out);
}

template <class T>
bool read_data_buffered(TextReader& in, const Content& data, T& out) {
  TreeReader tree(true);
  const bool ok = data.kind == json::Kind::Object ? Codec<T>::read(tree, data, out)
                                                  : json::fail_invalid_type(tree, data, Codec<T>::expected());
  return ok || in.adopt(std::move(tree.error()));
}

bool read_data(TextReader& in, MessageType type, const Content* buffered, Inbound& out) {
  switch (type) {
    case MessageType::Hello: {
      auto& m = out.message.emplace<Hello>();
      return buffered ? read_data_buffered(in, *buffered, m) : read_data_text(in, m);
    }
    case MessageType::Ack: {
      auto& m = out.message.emplace<Ack>();
      return buffered ? read_data_buffered(in, *buffered, m) : read_data_text(in, m);
    }
    case MessageType::Visibility: {
      auto& m = out.message.emplace<Visibility>();
      return buffered ? read_data_buffered(in, *buffered, m) : read_data_text(in, m);
    }
  }
  return false;
}

bool read_array(TextReader& in, Inbound& out) {
  bool has;
  if (!in.next_element(true, has)) return false;
  if (!has) return in.fail_data("invalid length 0, expected " + std::string(kExpected));
  // Only the plain name stands first in the array form.
  if (in.peek() != '"') return in.fail_invalid_type("variant identifier");
  MessageType type{};
  if (!Codec<MessageType>::read(in, type) || !in.next_element(false, has)) return false;
  if (!has) return in.fail_data("invalid length 1, expected " + std::string(kExpected));
  if (!read_data(in, type, nullptr, out)) return in.push_index(1);
  return in.end_fixed_array();
}

bool read_object(TextReader& in, Inbound& out) {
  std::optional<MessageType> type;
  bool have_data = false;
  std::optional<Content> early;  // data met before the type
  std::string_view key;
  bool has;
  if (!in.first_key(has, key)) return false;
  while (has) {
    if (key == "type") {
      if (type) return in.fail_data("duplicate field `type`");
      if (!in.colon() || !Codec<MessageType>::read(in, type.emplace())) return false;
    } else if (key == "data") {
      if (have_data) return in.fail_data("duplicate field `data`");
      have_data = true;
      if (!in.colon()) return false;
      if (type) {
        if (!read_data(in, *type, nullptr, out)) return in.push_key("data");
      } else if (!in.content(early.emplace())) {
        return false;
      }
    } else if (!in.colon() || !in.skip_value()) {
      return false;
    }
    if (!in.next_key(has, key)) return false;
  }
  in.leave();
  if (!type) return in.fail_data("missing field `type`");
  if (!have_data) return in.fail_data("missing field `data`");
  return !early || read_data(in, *type, &*early, out);
}

bool read_inbound(TextReader& in, Inbound& out) {
  const int c = in.peek();
  if (c != '{' && c != '[') return in.fail_invalid_type(kExpected);
  if (!in.enter()) return false;
  in.bump();
  return c == '[' ? read_array(in, out) : read_object(in, out);
}

}  // namespace

Result<Inbound, json::Error> Inbound::deserialize(std::string_view text) {
  TextReader in(text);
  Inbound out;
  if (!read_inbound(in, out) || !in.finish()) {
    json::Error e = std::move(in.error());
    std::reverse(e.path.begin(), e.path.end());
    return fail(std::move(e));
  }
  return out;
}

}  // namespace qv::designs
