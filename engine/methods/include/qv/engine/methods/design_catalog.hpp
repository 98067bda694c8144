#pragma once
// The built-in design catalogue: the designs that ship inside the program, held in memory
// and replaced whole when the local server loads them at start. Readers take the shared
// list; the lock is held only to swap or copy that pointer. Any thread.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "qv/core/designs/design.hpp"
#include "qv/engine/locked.hpp"

namespace qv::engine {

// Built-in design ids begin with this.
inline constexpr std::string_view kBuiltinDesignPrefix = "builtin.";

class DesignCatalog {
 public:
  void replace(std::vector<designs::Design> designs);
  // The list now held; never null.
  [[nodiscard]] std::shared_ptr<const std::vector<designs::Design>> designs() const;
  // A copy of the first design whose id equals `id` byte for byte.
  [[nodiscard]] std::optional<designs::Design> find_design(std::string_view id) const;

 private:
  RwLocked<std::shared_ptr<const std::vector<designs::Design>>> list_{
      std::make_shared<const std::vector<designs::Design>>()};
};

}  // namespace qv::engine
