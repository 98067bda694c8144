#include "qv/engine/chat/counter_book.hpp"

#include <locale>

#include <boost/algorithm/string/predicate.hpp>

namespace qv::engine {

void CounterBook::set_definitions(std::vector<bot::CounterDef> defs) {
  std::unique_lock lock(defs_mutex_);
  defs_ = std::move(defs);
}

std::vector<bot::CounterDef> CounterBook::definitions() const {
  std::shared_lock lock(defs_mutex_);
  return defs_;
}

std::optional<bot::CounterDef> CounterBook::by_command(std::string_view word) const {
  std::shared_lock lock(defs_mutex_);
  for (const auto& def : defs_) {
    if (def.enabled && def.command && boost::algorithm::iequals(*def.command, word, std::locale::classic())) return def;
  }
  return std::nullopt;
}

std::optional<bot::CounterDef> CounterBook::by_name(std::string_view name) const {
  std::shared_lock lock(defs_mutex_);
  for (const auto& def : defs_) {
    if (def.name == name) return def;
  }
  return std::nullopt;
}

void CounterBook::set_value(const std::string& name, std::int64_t value) {
  std::lock_guard lock(values_mutex_);
  values_[name] = value;
  ++changes_;
}

void CounterBook::set_values(std::map<std::string, std::int64_t> values) {
  std::lock_guard lock(values_mutex_);
  values_.clear();
  for (auto& [name, value] : values) values_.emplace(name, value);
  ++changes_;
}

std::int64_t CounterBook::value(std::string_view name) const {
  std::lock_guard lock(values_mutex_);
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second;
}

std::map<std::string, std::int64_t> CounterBook::values() const {
  std::lock_guard lock(values_mutex_);
  return {values_.begin(), values_.end()};
}

std::uint64_t CounterBook::changes() const {
  std::lock_guard lock(values_mutex_);
  return changes_;
}

}  // namespace qv::engine
