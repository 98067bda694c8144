#include "qv/json/value.hpp"

#include "qv/json/content.hpp"

namespace qv::json {

double Value::number_or_zero() const {
  if (const auto* u = as_u64()) return static_cast<double>(*u);
  if (const auto* i = as_i64()) return static_cast<double>(*i);
  if (const auto* f = as_f64()) return *f;
  return 0;
}

const Value* Value::find(std::string_view key) const {
  const Object* o = as_object();
  if (o == nullptr) return nullptr;
  auto it = o->find(key);
  return it == o->end() ? nullptr : &it->second;
}

Value& Value::set(std::string key, Value v) {
  if (is_null()) v_ = Object{};
  return as_object()->insert_or_assign(std::move(key), std::move(v)).first->second;
}

Value& Value::push(Value v) {
  if (is_null()) v_ = Array{};
  as_array()->push_back(std::move(v));
  return as_array()->back();
}

Content to_content(const Value& v) {
  Content c;
  c.kind = v.kind();
  switch (v.kind()) {
    case Kind::Null: break;
    case Kind::Bool: c.b = *v.as_bool(); break;
    case Kind::U64: c.u = *v.as_u64(); break;
    case Kind::I64: c.i = *v.as_i64(); break;
    case Kind::F64: c.f = *v.as_f64(); break;
    case Kind::String: c.s = *v.as_string(); break;
    case Kind::Array:
      for (const Value& e : *v.as_array()) c.items.push_back(to_content(e));
      break;
    case Kind::Object:
      for (const auto& [k, e] : *v.as_object()) c.members.emplace_back(k, to_content(e));
      break;
  }
  return c;
}

}  // namespace qv::json
