#include "qv/core/settings/platform_error.hpp"

namespace qv::settings {

void write_update_error_member(json::Writer& w, const std::optional<UpdateError>& error) {
  w.key("error");
  json::Codec<std::optional<UpdateError>>::write(w, error);
}

void put_update_error_member(json::Object& object, const std::optional<UpdateError>& error) {
  object.insert_or_assign("error", json::to_value(error));
}

}  // namespace qv::settings
