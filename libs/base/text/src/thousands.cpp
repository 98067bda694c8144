#include <qv/text/thousands.hpp>

namespace qv {

std::string format_thousands_u64(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string format_thousands(std::int64_t value) {
  // Negate in unsigned arithmetic so the most negative value has a magnitude.
  const auto magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                   : static_cast<std::uint64_t>(value);
  std::string grouped = format_thousands_u64(magnitude);
  return value < 0 ? "-" + grouped : grouped;
}

}  // namespace qv
