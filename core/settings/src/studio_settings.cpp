#include "qv/core/settings/studio_settings.hpp"

namespace qv::settings {

json::Value StudioSettings::to_json() const { return json::to_value(*this); }

Result<StudioSettings, json::Error> StudioSettings::from_json(std::string_view text) {
  return json::read_text<StudioSettings>(text);
}

Result<StudioSettings, json::Error> StudioSettings::from_json(const json::Value& value) {
  return json::read_value<StudioSettings>(value);
}

}  // namespace qv::settings
