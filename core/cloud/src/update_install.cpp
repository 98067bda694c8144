#include "qv/core/cloud/update_install.hpp"

namespace qv::cloud {

void json_write_field_checked_at(json::Writer& w, std::optional<std::int64_t> checked_at) {
  w.key("checked_at");
  json::Codec<std::optional<std::int64_t>>::write(w, checked_at);
}

void json_write_field_install(json::Writer& w, const UpdateInstall& install) {
  w.key("install");
  json::Codec<UpdateInstall>::write(w, install);
}

void put_install(json::Object& object, const UpdateInstall& install) {
  object.insert_or_assign("install", json::to_value(install));
}

}  // namespace qv::cloud
