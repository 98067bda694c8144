#include "qv/json/codec.hpp"

#include "qv/json/record.hpp"

namespace qv::json {
namespace {

template <class Node>
std::string found_node(const Node& n) {
  switch (kind_of(n)) {
    case Kind::Null: return "null";
    case Kind::Bool: return bool_of(n) ? "boolean `true`" : "boolean `false`";
    case Kind::U64:
    case Kind::I64:
    case Kind::F64: return found_number(number_of(n));
    case Kind::String: return found_string(string_of(n));
    case Kind::Array: return "sequence";
    case Kind::Object: return "map";
  }
  return {};
}

}  // namespace

std::string found_of(const Value& v) { return found_node(v); }
std::string found_of(const Content& c) { return found_node(c); }

Value content_to_value(const Content& c) {
  switch (c.kind) {
    case Kind::Null: return Value();
    case Kind::Bool: return Value(c.b);
    case Kind::U64: return Value(c.u);
    case Kind::I64: return Value(c.i);
    case Kind::F64: return Value(c.f);
    case Kind::String: return Value(c.s);
    case Kind::Array: {
      Array a;
      a.reserve(c.items.size());
      for (const Content& e : c.items) a.push_back(content_to_value(e));
      return Value(std::move(a));
    }
    case Kind::Object: {
      Object o;
      for (const auto& [k, e] : c.members) o.insert_or_assign(k, content_to_value(e));
      return Value(std::move(o));
    }
  }
  return Value();
}

std::string name_list(const std::string_view* names, std::size_t count) {
  std::string out;
  if (count >= 3) out += "one of ";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += count == 2 ? " or " : ", ";
    out += '`';
    out += names[i];
    out += '`';
  }
  return out;
}

std::string unknown_variant(std::string_view name, const std::string_view* names, std::size_t count) {
  std::string out = "unknown variant `";
  out += name;
  out += '`';
  if (count == 0) return out + ", there are no variants";
  return out + ", expected " + name_list(names, count);
}

std::string unknown_field(std::string_view key, const std::string_view* names, std::size_t count) {
  std::string out = "unknown field `";
  out += key;
  out += '`';
  if (count == 0) return out + ", there are no fields";
  return out + ", expected " + name_list(names, count);
}

std::string record_expected(std::string_view name) {
  const bool variant = name.find("::") != std::string_view::npos;
  return (variant ? "struct variant " : "struct ") + std::string(name);
}

std::string elements_in_sequence(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " element in sequence" : " elements in sequence");
}

}  // namespace qv::json
