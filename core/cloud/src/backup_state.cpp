#include "qv/core/cloud/backup_state.hpp"

#include "qv/json/write.hpp"

namespace qv::cloud::backup {

std::string write_state(const Saved& state) { return json::write_text(state, {.layout = json::Layout::Pretty}); }

Result<Saved, json::Error> read_state(std::string_view text) { return json::read_text<Saved>(text); }

}  // namespace qv::cloud::backup
