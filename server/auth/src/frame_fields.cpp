#include "frame_fields.hpp"

#include "qv/json/parse.hpp"

namespace qv::server::detail {

std::optional<json::Value> parse_frame_object(std::string_view frame) {
  auto parsed = json::parse(frame);
  if (!parsed || parsed->as_object() == nullptr) return std::nullopt;
  return std::move(*parsed);
}

std::optional<std::string> string_at(const json::Value& root, std::initializer_list<std::string_view> path) {
  const json::Value* at = &root;
  for (std::string_view key : path) {
    at = at->find(key);
    if (at == nullptr) return std::nullopt;
  }
  const std::string* text = at->as_string();
  if (text == nullptr) return std::nullopt;
  return *text;
}

}  // namespace qv::server::detail
