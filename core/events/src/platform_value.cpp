#include "qv/core/events/platform_value.hpp"

namespace qv::json {

PlatformUnitForm Codec<qv::PlatformUnit>::form_of(const qv::PlatformUnit& u) {
  using K = qv::PlatformUnit::Kind;
  switch (u.kind) {
    case K::Bits: return Form(std::in_place_index<0>);
    case K::Kicks: return Form(std::in_place_index<1>);
    case K::Jewels: return Form(std::in_place_index<2>);
    case K::Other: return Form(std::in_place_index<3>, u.other);
  }
  return Form(std::in_place_index<0>);
}

qv::PlatformUnit Codec<qv::PlatformUnit>::from_form(const Form& f) {
  if (f.index() == 3) return qv::PlatformUnit::named(std::get<3>(f));
  return {static_cast<qv::PlatformUnit::Kind>(f.index()), {}};
}

}  // namespace qv::json
