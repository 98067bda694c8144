#include "qv/errors/engine_error.hpp"

#include <string>
#include <variant>

#include "overloaded.hpp"

namespace qv {

using detail::Overloaded;

std::string EngineError::text() const {
  return std::visit(Overloaded{
                        [](const Unavailable& k) { return k.message; },
                        [](const Invalid& k) { return k.message; },
                        [](const Conflict& k) { return k.message; },
                        [](const RateLimited& k) { return k.message; },
                        [](const NotFound& k) { return k.what + " not found"; },
                        [](const Missing& k) { return k.message; },
                        [](const Api& k) { return k.error.message; },
                        [](const Platform& k) { return k.error.text(); },
                        [](const Store& k) { return k.error.text(); },
                        [](const Internal& k) { return "internal error: " + k.message; },
                    },
                    kind);
}

}  // namespace qv
