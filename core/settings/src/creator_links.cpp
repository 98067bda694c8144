#include "qv/core/settings/creator_links.hpp"

namespace qv::settings {

Result<CreatorLinks, json::Error> CreatorLinks::deserialize(std::string_view text) {
  return json::read_text<CreatorLinks>(text);
}

std::string CreatorLinks::serialize() const { return json::write_text(*this); }

json::Value serialize_links_page(const ResolvedLinks& links) { return json::to_value(links); }

json::Value serialize_links_response(const CreatorLinks& links, const ResolvedLinks& resolved) {
  json::Value out = json::to_value(links);
  out.set("resolved", serialize_links_page(resolved));
  return out;
}

}  // namespace qv::settings
