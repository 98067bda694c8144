#include "qv/core/cloud/discord_perks.hpp"

namespace qv::cloud::perks {

std::string write_perks(const Saved& saved) { return json::write_text(saved); }

Result<Saved, json::Error> read_perks(std::string_view text) { return json::read_text<Saved>(text); }

}  // namespace qv::cloud::perks
