#include "qv/core/cloud/sync_state.hpp"

namespace qv::cloud {

std::string write_sync_state(const SyncState& state) { return json::write_text(state); }

Result<SyncState, json::Error> read_sync_state(std::string_view text) { return json::read_text<SyncState>(text); }

void json_write_field_cloud_urls(json::Writer& w, const std::unordered_map<std::string, std::string>& urls) {
  w.key("cloud_urls");
  json::Codec<std::unordered_map<std::string, std::string>>::write(w, urls);
}

}  // namespace qv::cloud
