#pragma once
// Notice: a short dashboard message with a level, an optional second line and an optional
// button; sent as an unnumbered "notice" frame. Absent optional members are left out of
// the JSON, not written as null. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/engine/frames/frame_text.hpp"
#include "qv/json/read.hpp"
#include "qv/json/record.hpp"
#include "qv/json/value.hpp"

namespace qv::engine {

enum class NoticeLevel : std::uint8_t { Info, Warn, Error };
QV_JSON_ENUM(NoticeLevel, "info", "warn", "error")

struct NoticeAction {
  std::string label;
  // An address to open, or the local API path to POST `post` to when it is given.
  std::string href;
  std::optional<json::Value> post;

  bool operator==(const NoticeAction&) const = default;
};
QV_JSON_RECORD(NoticeAction,
               field("label", &Self::label),
               field("href", &Self::href),
               field("post", &Self::post, omit_if_none))

struct Notice {
  // A stable name of what the notice is about, so a later one can replace it.
  std::optional<std::string> key;
  NoticeLevel level = NoticeLevel::Info;
  std::string message;
  std::optional<std::string> detail;
  std::optional<NoticeAction> action;

  // The unnumbered "notice" frame of this notice.
  [[nodiscard]] FrameText to_frame() const;

  bool operator==(const Notice&) const = default;
};
QV_JSON_RECORD(Notice,
               field("key", &Self::key, omit_if_none),
               field("level", &Self::level),
               field("message", &Self::message),
               field("detail", &Self::detail, omit_if_none),
               field("action", &Self::action, omit_if_none))

}  // namespace qv::engine
