#include "qv/core/bot/automation_rule.hpp"

namespace qv::bot {

Result<std::vector<Rule>, json::Error> parse_rule_list(std::string_view text) {
  return json::read_text<std::vector<Rule>>(text);
}

std::string write_rule_list(const std::vector<Rule>& rules) {
  return json::write_text(rules, {.layout = json::Layout::Pretty});
}

json::Value rule_list_to_value(const std::vector<Rule>& rules) { return json::to_value(rules); }

}  // namespace qv::bot
