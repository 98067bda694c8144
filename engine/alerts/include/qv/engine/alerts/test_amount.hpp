#pragma once
// Writes the amount a user typed for a test alert into the sample event, in the unit its
// kind uses. Pure; any thread.
#include "qv/core/events/event.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

inline constexpr std::string_view kTestAmountRangeText = "amount: must be a number above 0 and up to 1,000,000,000.";
inline constexpr std::string_view kTestAmountKindText = "amount: this kind of alert has no amount.";

// Fails with EngineError::Invalid and leaves the event as it was.
[[nodiscard]] Result<void, EngineError> set_test_amount(Event& event, double amount);

}  // namespace qv::engine
