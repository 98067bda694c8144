#include "qv/core/community/store_changes.hpp"
#include "qv/core/community/store_install_record.hpp"
#include "qv/core/community/store_undo.hpp"

namespace qv::community {

Result<std::vector<DisplacedDefault>, json::Error> read_displaced_defaults(std::string_view text) {
  return json::read_text<std::vector<DisplacedDefault>>(text);
}

Result<std::vector<RuleChange>, json::Error> read_rule_changes(std::string_view text) {
  return json::read_text<std::vector<RuleChange>>(text);
}

std::string write_rule_changes(const std::vector<RuleChange>& list) { return json::write_text(list); }

Result<StoreInstallRecord, json::Error> StoreInstallRecord::read(std::string_view text) {
  return json::read_text<StoreInstallRecord>(text);
}

std::string StoreInstallRecord::serialize() const { return json::write_text(*this); }

Result<StoreUndoSnapshot, json::Error> StoreUndoSnapshot::read(std::string_view text) {
  return json::read_text<StoreUndoSnapshot>(text);
}

std::string StoreUndoSnapshot::serialize() const { return json::write_text(*this); }

}  // namespace qv::community
