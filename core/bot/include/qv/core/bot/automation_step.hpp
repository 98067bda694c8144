#pragma once
// One action of an automation rule, internally tagged by `type`. Every field is required.
// Plain data.
#include <cstdint>
#include <string>
#include <variant>

#include "qv/json/read.hpp"

namespace qv::bot {
namespace step {

struct Scene {
  std::string name;
  friend bool operator==(const Scene&, const Scene&) = default;
};
QV_JSON_RECORD_NAMED(Scene, "Step::Scene", field("name", &Self::name))

struct Show {
  std::string scene;
  std::string source;
  friend bool operator==(const Show&, const Show&) = default;
};
QV_JSON_RECORD_NAMED(Show, "Step::Show", field("scene", &Self::scene), field("source", &Self::source))

struct Hide {
  std::string scene;
  std::string source;
  friend bool operator==(const Hide&, const Hide&) = default;
};
QV_JSON_RECORD_NAMED(Hide, "Step::Hide", field("scene", &Self::scene), field("source", &Self::source))

struct Filter {
  std::string source;
  std::string filter;
  bool on = false;
  friend bool operator==(const Filter&, const Filter&) = default;
};
QV_JSON_RECORD_NAMED(Filter, "Step::Filter", field("source", &Self::source), field("filter", &Self::filter),
                     field("on", &Self::on))

struct SaveReplay {
  friend bool operator==(const SaveReplay&, const SaveReplay&) = default;
};
QV_JSON_RECORD_NAMED(SaveReplay, "Step::SaveReplay")

struct Record {
  bool on = false;
  friend bool operator==(const Record&, const Record&) = default;
};
QV_JSON_RECORD_NAMED(Record, "Step::Record", field("on", &Self::on))

struct Chat {
  std::string text;  // "{name}" stands for the viewer behind the triggering event
  friend bool operator==(const Chat&, const Chat&) = default;
};
QV_JSON_RECORD_NAMED(Chat, "Step::Chat", field("text", &Self::text))

struct Wait {
  std::uint32_t seconds = 0;
  friend bool operator==(const Wait&, const Wait&) = default;
};
QV_JSON_RECORD_NAMED(Wait, "Step::Wait", field("seconds", &Self::seconds))

}  // namespace step

using Step = std::variant<step::Scene, step::Show, step::Hide, step::Filter, step::SaveReplay, step::Record,
                          step::Chat, step::Wait>;
// Declared beside the alternatives, where lookup on the variant finds it.
namespace step {
QV_JSON_TAGGED(Step, "Step", "type", "scene", "show", "hide", "filter", "save_replay", "record", "chat", "wait")
}  // namespace step

}  // namespace qv::bot
