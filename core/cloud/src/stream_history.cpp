#include "qv/core/cloud/stream_history.hpp"

namespace qv::cloud::history {

std::string write_history(const Saved& saved) { return json::write_text(saved); }

Result<Saved, json::Error> read_history(std::string_view text) { return json::read_text<Saved>(text); }

}  // namespace qv::cloud::history
