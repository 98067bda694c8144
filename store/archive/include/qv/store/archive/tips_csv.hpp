#pragma once
// Every tip the program knows of as one CSV text ("tips.csv" of a data pack): imported
// tips first, then live tip and reversal events. Called on a connection the caller holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"

namespace qv::store {

inline constexpr std::string_view kTipsCsvHeader = "date_utc_ms,provider,payment_id,name,amount,currency,status,message\n";

[[nodiscard]] Result<std::string, StoreError> write_tips_csv(Connection& conn);

// Minor units as a decimal text at the currency's precision: 1234 USD → "12.34", -50 → "-0.50".
// The code is compared as given, so a lower-case code counts as an unlisted currency.
[[nodiscard]] std::string format_minor_amount(std::int64_t minor, std::string_view currency);

// One cell as written: a leading apostrophe before a would-be formula, quoted when it
// holds a quote, comma or line break.
[[nodiscard]] std::string csv_field(std::string_view cell);

}  // namespace qv::store
