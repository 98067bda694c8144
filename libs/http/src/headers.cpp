#include "qv/http/headers.hpp"

#include <algorithm>

#include "qv/text/ascii_case.hpp"

namespace qv::http {

bool iequals_ascii(std::string_view a, std::string_view b) { return qv::ascii_iequal(a, b); }

std::optional<std::string_view> Headers::get(std::string_view name) const {
  for (const auto& [n, v] : fields_) {
    if (iequals_ascii(n, name)) return std::string_view(v);
  }
  return std::nullopt;
}

void Headers::add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void Headers::set(std::string name, std::string value) {
  std::erase_if(fields_, [&](const auto& f) { return iequals_ascii(f.first, name); });
  fields_.emplace_back(std::move(name), std::move(value));
}

}  // namespace qv::http
