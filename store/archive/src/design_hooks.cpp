#include "design_hooks.hpp"

namespace qv::store::detail {

std::vector<std::string> design_media_refs(const designs::Design&) { return {}; }

void replace_media_refs(designs::Design&, const std::map<std::string, std::string>&) {}

std::uint32_t design_schema(const designs::Design& design) { return design.schema; }

}  // namespace qv::store::detail
