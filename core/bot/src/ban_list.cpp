#include "qv/core/bot/ban_list.hpp"

namespace qv::json {
namespace {

std::string short_pair(std::size_t count) {
  return "invalid length " + std::to_string(count) + ", expected a tuple of size 2";
}

template <class Node>
bool read_pair(TreeReader& in, const Node& n, bot::LinkedAccount& out) {
  if (kind_of(n) != Kind::Array) return fail_invalid_type(in, n, Codec<bot::LinkedAccount>::expected());
  const auto& items = items_of(n);
  if (items.size() < 2) return in.fail(short_pair(items.size()));
  if (!Codec<Platform>::read(in, items[0], out.platform)) return false;
  if (!Codec<std::string>::read(in, items[1], out.user_id)) return false;
  if (items.size() > 2) {
    return in.fail("invalid length " + std::to_string(items.size()) + ", expected " +
                   (in.content() ? std::string("2 elements in sequence") : std::string("fewer elements in array")));
  }
  return true;
}

}  // namespace

bool Codec<bot::LinkedAccount>::read(TextReader& in, bot::LinkedAccount& out) {
  if (in.peek() != '[') return in.fail_invalid_type(expected());
  if (!in.enter()) return false;
  in.bump();
  bool has;
  if (!in.next_element(true, has)) return false;
  if (!has) return in.fail_data(short_pair(0));
  if (!Codec<Platform>::read(in, out.platform)) return in.push_index(0);
  if (!in.next_element(false, has)) return false;
  if (!has) return in.fail_data(short_pair(1));
  if (!Codec<std::string>::read(in, out.user_id)) return in.push_index(1);
  const int c = in.peek();
  if (c == ']') {
    in.bump();
    in.leave();
    return true;
  }
  if (c < 0) return in.fail(Category::Eof, "EOF while parsing a list");
  if (c == ',') {
    in.bump();
    if (in.peek() == ']') return in.fail(Category::Syntax, "trailing comma", true);
  }
  return in.fail(Category::Syntax, "trailing characters", true);
}

bool Codec<bot::LinkedAccount>::read(TreeReader& in, const Value& n, bot::LinkedAccount& out) {
  return read_pair(in, n, out);
}
bool Codec<bot::LinkedAccount>::read(TreeReader& in, const Content& n, bot::LinkedAccount& out) {
  return read_pair(in, n, out);
}

void Codec<bot::LinkedAccount>::write(Writer& w, const bot::LinkedAccount& v) {
  w.begin_array();
  w.element();
  Codec<Platform>::write(w, v.platform);
  w.element();
  w.string(v.user_id);
  w.end_array();
}

Value Codec<bot::LinkedAccount>::to_value(const bot::LinkedAccount& v) {
  return Value(Array{Codec<Platform>::to_value(v.platform), Value(v.user_id)});
}

}  // namespace qv::json
