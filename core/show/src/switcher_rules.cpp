#include "qv/core/show/switcher_rules.hpp"

namespace qv::show {

Result<std::vector<EventRule>, json::Error> read_event_rules(std::string_view text) {
  return json::read_text<std::vector<EventRule>>(text);
}

Result<std::vector<EventRule>, json::Error> read_event_rules(const json::Value& value) {
  return json::read_value<std::vector<EventRule>>(value);
}

Result<std::vector<GameScene>, json::Error> read_game_scenes(std::string_view text) {
  return json::read_text<std::vector<GameScene>>(text);
}

Result<std::vector<GameScene>, json::Error> read_game_scenes(const json::Value& value) {
  return json::read_value<std::vector<GameScene>>(value);
}

void json_write_field_event_rules(json::Writer& w, const std::vector<EventRule>& rules) {
  w.key("event_rules");
  json::Codec<std::vector<EventRule>>::write(w, rules);
}

void json_write_field_game_scenes(json::Writer& w, const std::vector<GameScene>& scenes) {
  w.key("game_scenes");
  json::Codec<std::vector<GameScene>>::write(w, scenes);
}

void json_map_put_event_rules(json::Object& o, const std::vector<EventRule>& rules) {
  o.insert_or_assign("event_rules", json::to_value(rules));
}

void json_map_put_game_scenes(json::Object& o, const std::vector<GameScene>& scenes) {
  o.insert_or_assign("game_scenes", json::to_value(scenes));
}

}  // namespace qv::show
