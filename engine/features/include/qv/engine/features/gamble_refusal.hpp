#pragma once
// The chat replies of the gamble command when it refuses a bet. Pure; any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::engine {

enum class GambleRefusal : std::uint8_t { NotAnAmount, BelowMinimum, AboveMaximum, MoreThanOwned };

// `amount` is written as a count of `points_name` ("1 point", "1,500 points").
[[nodiscard]] std::string gamble_refusal_text(std::string_view name, GambleRefusal kind, std::int64_t amount,
                                              std::string_view points_name);

}  // namespace qv::engine
