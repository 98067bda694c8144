#pragma once
// The vertical cut: a camera box and a game box cut out of the main picture and laid out
// in the vertical one. Boxes are fractions of the main picture's width and height.
#include <cstdint>
#include <string_view>

#include "qv/core/golive/nullable_f64.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

enum class CutLayout { CameraTop, SmallCamera, HalfHalf, GameOnly };
QV_JSON_ENUM(CutLayout, "camera_top", "small_camera", "half_half", "game_only")

enum class CutEncoder { Auto, Processor };
QV_JSON_ENUM(CutEncoder, "auto", "processor")

// A coordinate that isn't a number is written as null and reads back as NaN, so the
// stored settings stay readable.
struct CutBox {
  NullableF64 x = 0.0;
  NullableF64 y = 0.0;
  NullableF64 w = 0.0;
  NullableF64 h = 0.0;
  bool operator==(const CutBox&) const = default;
};
QV_JSON_RECORD(CutBox, field("x", &Self::x), field("y", &Self::y), field("w", &Self::w), field("h", &Self::h))

struct CutConfig {
  CutLayout layout = CutLayout::CameraTop;
  CutBox camera;
  CutBox game;
  std::uint8_t camera_share = 38;  // percent of the vertical picture's height
  std::uint32_t width = 1080;
  std::uint32_t height = 1920;
  std::uint32_t fps = 30;
  std::uint32_t kbps = 4500;
  CutEncoder encoder = CutEncoder::Auto;
  bool operator==(const CutConfig&) const = default;
};
QV_JSON_RECORD(CutConfig,
               field("layout", &Self::layout),
               field("camera", &Self::camera),
               field("game", &Self::game),
               field("camera_share", &Self::camera_share, defaulted),
               field("width", &Self::width, defaulted),
               field("height", &Self::height, defaulted),
               field("fps", &Self::fps, defaulted),
               field("kbps", &Self::kbps, defaulted),
               field("encoder", &Self::encoder, defaulted))

// The cut the go-live settings hold when they have none: camera band on top, the camera
// in the top right corner, the game in the middle.
[[nodiscard]] constexpr CutConfig default_cut() {
  CutConfig c;
  c.camera = {0.74, 0.04, 0.24, 0.31};
  c.game = {0.22, 0.0, 0.56, 1.0};
  return c;
}

// Inserts the cut settings under `name` (`cut`, or `config` of the cut state).
void json_map_put_cut_config(json::Object& o, std::string_view name, const CutConfig& c);
// The same under `cut`.
void write_cut_config(json::Object& o, const CutConfig& c);

}  // namespace qv::golive
