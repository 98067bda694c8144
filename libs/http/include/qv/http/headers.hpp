#pragma once
// Header fields of a request or an answer, in the order they were given. Names compare
// without regard to ASCII case. A plain value; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::http {

class Headers {
 public:
  // The first value given under `name`.
  [[nodiscard]] std::optional<std::string_view> get(std::string_view name) const;
  [[nodiscard]] bool contains(std::string_view name) const { return get(name).has_value(); }
  // Adds one more field; earlier fields of the same name stay.
  void add(std::string name, std::string value);
  // Replaces every field of that name with this one.
  void set(std::string name, std::string value);

  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

[[nodiscard]] bool iequals_ascii(std::string_view a, std::string_view b);

}  // namespace qv::http
