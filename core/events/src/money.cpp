#include "qv/core/events/money.hpp"

namespace qv {

Result<std::vector<Money>, json::Error> read_money_list(std::string_view text) {
  return json::read_text<std::vector<Money>>(text);
}

Result<std::optional<std::vector<Money>>, json::Error> read_optional_money_list(std::string_view text) {
  return json::read_text<std::optional<std::vector<Money>>>(text);
}

json::Value money_to_value(const Money& m) { return json::to_value(m); }

}  // namespace qv
