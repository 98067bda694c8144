#pragma once
// Request bodies whose members name one of a fixed set of values: item, filter and web
// source actions, box changes, the vertical source, the quality asked for, a new
// destination, an import's apply, a new API key, and the names those bodies share with
// go-live, import, goals and API keys. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qv/core/bot/api_scope.hpp"
#include "qv/core/bot/goal.hpp"
#include "qv/core/golive/cut_config.hpp"
#include "qv/core/golive/ip_family.hpp"
#include "qv/core/golive/names.hpp"
#include "qv/core/studio/transitions.hpp"
#include "qv/json/read.hpp"

namespace qv::diagnostics {

enum class ItemAction : std::uint8_t {
  Show, Hide, Lock, Unlock, Fit, Remove, Up, Down, Top, Bottom, Stretch, Center, Reset,
  FlipH, FlipV, RotateCw, RotateCcw, Rotate180, Duplicate,
  BlendNormal, BlendAdditive, BlendSubtract, BlendScreen, BlendMultiply, BlendLighten, BlendDarken,
  BlendMethodDefault, BlendMethodSrgbOff,
  ScaleOff, ScalePoint, ScaleBicubic, ScaleBilinear, ScaleLanczos, ScaleArea,
  StreamAndRecording, StreamOnly, RecordingOnly,
};
QV_JSON_ENUM(ItemAction, "show", "hide", "lock", "unlock", "fit", "remove", "up", "down", "top", "bottom", "stretch",
             "center", "reset", "flip_h", "flip_v", "rotate_cw", "rotate_ccw", "rotate180", "duplicate",
             "blend_normal", "blend_additive", "blend_subtract", "blend_screen", "blend_multiply", "blend_lighten",
             "blend_darken", "blend_method_default", "blend_method_srgb_off", "scale_off", "scale_point",
             "scale_bicubic", "scale_bilinear", "scale_lanczos", "scale_area", "stream_and_recording",
             "stream_only", "recording_only")

enum class FilterStep : std::uint8_t { Enable, Disable, Up, Down, Top, Bottom };
QV_JSON_ENUM(FilterStep, "enable", "disable", "up", "down", "top", "bottom")

enum class WebSourceAction : std::uint8_t { Interact, Stop, Reload };
QV_JSON_ENUM(WebSourceAction, "interact", "stop", "reload")

enum class BoxesReason : std::uint8_t { Move, Align, Distribute };
QV_JSON_ENUM(BoxesReason, "move", "align", "distribute")

enum class ImportConflict : std::uint8_t { Keep, Replace };
QV_JSON_ENUM(ImportConflict, "keep", "replace")

// Names owned by the go-live, goal and key records.
using CutLayout = golive::CutLayout;
using CutEncoder = golive::CutEncoder;
using VerticalSource = golive::VerticalSource;
using DestinationCanvas = golive::Canvas;
using IpFamily = golive::IpFamily;
using GoalKind = bot::GoalKind;
using ApiScope = bot::ApiScope;

// The edit routes' one-member body; E is the route's action names.
template <class E>
struct DoBody {
  E action{};
  bool operator==(const DoBody&) const = default;
};
template <class E>
constexpr auto json_record(DoBody<E>*) {
  using Self = DoBody<E>;
  using namespace ::qv::json::decl;
  return ::qv::json::record<Self>("DoBody", field("do", &Self::action));
}

// Refuses any member but `source`.
struct SourceBody {
  VerticalSource source = VerticalSource::Canvas;
  bool operator==(const SourceBody&) const = default;
};
QV_JSON_STRICT_RECORD(SourceBody, field("source", &Self::source))

// The quick transitions, in the body's order, duplicates kept.
struct QuickListBody {
  std::vector<studio::SceneTransition> list;
  bool operator==(const QuickListBody&) const = default;
};
QV_JSON_RECORD(QuickListBody, field("list", &Self::list))

// The quality a quality request asks for, tagged by `mode`.
struct QualitySameAsMain {
  bool operator==(const QualitySameAsMain&) const = default;
};
QV_JSON_RECORD_NAMED(QualitySameAsMain, "QualityBody::SameAsMain")

// Only its five members beside the tag.
struct QualityCustom {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t kbps = 0;
  std::optional<golive::VideoCodec> codec;
  bool operator==(const QualityCustom&) const = default;
};
QV_JSON_RECORD_NAMED(QualityCustom, "QualityBody::Custom", ::qv::json::RefuseUnknownTag{},
                     field("width", &Self::width),
                     field("height", &Self::height),
                     field("fps", &Self::fps),
                     field("kbps", &Self::kbps),
                     field("codec", &Self::codec))

using QualityBody = std::variant<QualitySameAsMain, QualityCustom>;
QV_JSON_TAGGED(QualityBody, "QualityBody", "mode", "same_as_main", "custom")

// A new destination of the user's own; refuses members it does not name. The brand's
// words are checked by the route, which answers with its own message.
struct AddBody {
  std::string name;
  std::string url;
  std::string key;
  std::optional<std::string> brand;
  DestinationCanvas canvas = DestinationCanvas::Main;
  bool operator==(const AddBody&) const = default;
};
QV_JSON_STRICT_RECORD(AddBody,
                      field("name", &Self::name),
                      field("url", &Self::url),
                      field("key", &Self::key),
                      field("brand", &Self::brand),
                      field("canvas", &Self::canvas, defaulted))

// Applies a stored import preview.
struct ApplyBody {
  std::string preview_id;
  ImportConflict on_conflict = ImportConflict::Keep;
  bool operator==(const ApplyBody&) const = default;
};
QV_JSON_RECORD(ApplyBody, field("preview_id", &Self::preview_id), field("on_conflict", &Self::on_conflict))

// A new API key; absent or null `expires_at` means it never expires.
struct ApiKeyCreate {
  std::string name;
  std::vector<ApiScope> scopes;
  std::optional<std::int64_t> expires_at;
  bool operator==(const ApiKeyCreate&) const = default;
};
QV_JSON_RECORD(ApiKeyCreate,
               field("name", &Self::name),
               field("scopes", &Self::scopes),
               field("expires_at", &Self::expires_at))

}  // namespace qv::diagnostics
