#include "qv/engine/engine.hpp"
#include "qv/text/clean_name.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engine {
namespace {

int hub_kind(std::string_view name) {
  if (name == "main") return 0;
  if (name == "vertical") return 1;
  if (name == "twitch_eb") return 2;
  if (name == "light") return 4;
  return 3;
}

}  // namespace

bool hub_name_less(std::string_view a, std::string_view b) {
  const int ka = hub_kind(a);
  const int kb = hub_kind(b);
  if (ka != kb) return ka < kb;
  return a < b;
}

Result<void, EngineError> check_library_name(std::string_view name) {
  if (is_clean_name(trim_unicode_ws(name))) return {};
  return fail(EngineError(EngineError::Invalid{"name: 1 to 100 characters."}));
}

}  // namespace qv::engine
