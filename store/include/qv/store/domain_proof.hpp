#pragma once
// Tells a relay answer that asks for a domain ownership proof from other refusals. Pure.
#include <cstdint>

#include "qv/json/value.hpp"

namespace qv::store {

// True for a 409 whose body is an object with an object member "proof".
[[nodiscard]] bool is_domain_proof_conflict(std::uint16_t status, const json::Value& body);

}  // namespace qv::store
