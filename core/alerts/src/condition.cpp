#include "qv/core/alerts/condition.hpp"

namespace qv::alerts {

Result<std::size_t, std::string> condition_type_from_name(std::string_view name) {
  constexpr const auto& desc = json::tagged_of<ConditionVariant>;
  const std::size_t index = json::Codec<ConditionVariant>::index_of(name);
  if (index == desc.names.size()) return fail(json::unknown_variant(name, desc.names.data(), desc.names.size()));
  return index;
}

json::Value serialize_condition(const Condition& c) { return json::to_value(c); }

}  // namespace qv::alerts
