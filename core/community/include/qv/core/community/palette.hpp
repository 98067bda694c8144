#pragma once
// A store preview's three main colours, read from an array of exactly three
// strings. Plain value; any thread.
#include <array>
#include <string>

#include "qv/json/codec.hpp"

namespace qv::community {

using Palette = std::array<std::string, 3>;

}  // namespace qv::community

namespace qv::json {

template <>
struct Codec<community::Palette> {
  static std::string expected() { return "an array of length 3"; }
  static bool read(TextReader& in, community::Palette& out);
  static bool read(TreeReader& in, const Value& n, community::Palette& out);
  static bool read(TreeReader& in, const Content& n, community::Palette& out);
  static void write(Writer& w, const community::Palette& v);
  static Value to_value(const community::Palette& v);
};

}  // namespace qv::json
