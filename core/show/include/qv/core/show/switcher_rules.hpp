#pragma once
// The scene switcher's automatic rules: scene changes on events (EventRule) and on the
// game in front (GameScene), and the list readers and writers of `studio_scenes`.
// Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/json/write.hpp"
#include "qv/result.hpp"

namespace qv::show {

// The event that fires a rule; "money" covers tips, Super Chats and Bits.
enum class EventRuleWhen : std::uint8_t { Follow, Sub, Gift, Raid, Money };
QV_JSON_ENUM(EventRuleWhen, "follow", "sub", "gift", "raid", "money")
using EventRuleTrigger = EventRuleWhen;

// Puts a scene on air or shows a source for `seconds`, then puts things back. The
// settings check (not the reader) wants exactly one of `scene` and `source`.
struct EventRule {
  EventRuleWhen when = EventRuleWhen::Follow;
  // Least gifts, raid viewers or amount; 0 for follows and subs.
  std::uint32_t min = 0;
  std::optional<std::string> scene;
  std::optional<std::string> source;
  std::uint32_t seconds = 0;

  friend bool operator==(const EventRule&, const EventRule&) = default;
};
QV_JSON_RECORD(EventRule,
    field("when", &Self::when),
    field("min", &Self::min, defaulted),
    field("scene", &Self::scene, defaulted, omit_if_none),
    field("source", &Self::source, defaulted, omit_if_none),
    field("seconds", &Self::seconds))

// While the program `app` is in front, `scene` goes on air (never over the BRB scene).
struct GameScene {
  std::string app;
  std::string scene;

  friend bool operator==(const GameScene&, const GameScene&) = default;
};
QV_JSON_RECORD(GameScene, field("app", &Self::app), field("scene", &Self::scene))

// List readers: the value must be an array; the first bad element fails the whole list.
[[nodiscard]] Result<std::vector<EventRule>, json::Error> read_event_rules(std::string_view text);
[[nodiscard]] Result<std::vector<EventRule>, json::Error> read_event_rules(const json::Value& value);
[[nodiscard]] Result<std::vector<GameScene>, json::Error> read_game_scenes(std::string_view text);
[[nodiscard]] Result<std::vector<GameScene>, json::Error> read_game_scenes(const json::Value& value);

// Members of the compact settings text: the key, then the list in its order.
void json_write_field_event_rules(json::Writer& w, const std::vector<EventRule>& rules);
void json_write_field_game_scenes(json::Writer& w, const std::vector<GameScene>& scenes);

// Members of an answer being built; a value already under the name is replaced.
void json_map_put_event_rules(json::Object& o, const std::vector<EventRule>& rules);
void json_map_put_game_scenes(json::Object& o, const std::vector<GameScene>& scenes);

}  // namespace qv::show
