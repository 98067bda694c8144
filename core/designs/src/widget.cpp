#include "qv/core/designs/widget.hpp"

#include <algorithm>
#include <string>

namespace qv::designs {

std::uint32_t next_widget_number(std::uint32_t& counter, const std::vector<Widget>& widgets, WidgetKind kind) {
  const std::string prefix = std::string(widget_kind_name(kind)) + "-";
  for (;;) {
    const std::uint32_t n = counter++;
    const std::string id = prefix + std::to_string(n);
    const bool taken = std::any_of(widgets.begin(), widgets.end(), [&](const Widget& w) { return w.id == id; });
    if (!taken) return n;
  }
}

void json_map_put_widgets(json::Object& object, std::string_view name, const std::vector<Widget>& widgets) {
  object.insert_or_assign(std::string(name), json::to_value(widgets));
}

}  // namespace qv::designs
