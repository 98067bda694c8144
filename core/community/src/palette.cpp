#include "qv/core/community/palette.hpp"

#include <vector>

namespace qv::json {
namespace {

std::string wrong_length(std::size_t n) {
  return "invalid length " + std::to_string(n) + ", expected " +
         (n < 3 ? Codec<community::Palette>::expected() : std::string("fewer elements in array"));
}

template <class Node>
bool read_tree(TreeReader& in, const Node& n, community::Palette& out) {
  if (kind_of(n) != Kind::Array) return fail_invalid_type(in, n, Codec<community::Palette>::expected());
  const auto& items = items_of(n);
  if (items.size() != 3) return in.fail(wrong_length(items.size()));
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Codec<std::string>::read(in, items[i], out[i])) return false;
  }
  return true;
}

}  // namespace

bool Codec<community::Palette>::read(TextReader& in, community::Palette& out) {
  if (in.peek() != '[') return in.fail_invalid_type(expected());
  std::vector<std::string> colors;
  if (!Codec<std::vector<std::string>>::read(in, colors)) return false;
  if (colors.size() != 3) return in.fail_data(wrong_length(colors.size()));
  for (std::size_t i = 0; i < 3; ++i) out[i] = std::move(colors[i]);
  return true;
}
bool Codec<community::Palette>::read(TreeReader& in, const Value& n, community::Palette& out) {
  return read_tree(in, n, out);
}
bool Codec<community::Palette>::read(TreeReader& in, const Content& n, community::Palette& out) {
  return read_tree(in, n, out);
}

void Codec<community::Palette>::write(Writer& w, const community::Palette& v) {
  w.begin_array();
  for (const auto& c : v) {
    w.element();
    w.string(c);
  }
  w.end_array();
}

Value Codec<community::Palette>::to_value(const community::Palette& v) {
  return Value(Array{Value(v[0]), Value(v[1]), Value(v[2])});
}

}  // namespace qv::json
