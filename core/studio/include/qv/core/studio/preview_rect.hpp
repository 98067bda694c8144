#pragma once
// Where the web page wants the native preview drawn (the `rect` of the preview body), in
// the page's CSS pixels: the box, the canvas inside it, colours and the holes left
// uncovered for page elements over it. Only read; the route checks the ranges.
// Plain values; any thread.
#include <cstdint>
#include <optional>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::studio {

// The canvas's box inside the preview box, from the box's top left corner.
struct CanvasBox {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  friend bool operator==(const CanvasBox&, const CanvasBox&) = default;
};
QV_JSON_RECORD(CanvasBox,
    field("x", &Self::x),
    field("y", &Self::y),
    field("w", &Self::w),
    field("h", &Self::h))

struct PreviewHole {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  // Corner radius; 0 is square.
  double r = 0;

  friend bool operator==(const PreviewHole&, const PreviewHole&) = default;
};
QV_JSON_RECORD(PreviewHole,
    field("x", &Self::x),
    field("y", &Self::y),
    field("w", &Self::w),
    field("h", &Self::h),
    field("r", &Self::r, defaulted))

// Everything after `h` may be left off the end of the array form.
struct PreviewRect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  // The page's height.
  double vh = 0;
  std::optional<CanvasBox> canvas;
  // Colours as 0xRRGGBB.
  std::optional<std::uint32_t> bg;
  std::optional<std::uint32_t> stripe;
  std::vector<PreviewHole> holes;
  std::optional<double> opacity;
  // How far the preview is darkened.
  std::optional<double> shade;

  friend bool operator==(const PreviewRect&, const PreviewRect&) = default;
};
QV_JSON_RECORD(PreviewRect,
    field("x", &Self::x),
    field("y", &Self::y),
    field("w", &Self::w),
    field("h", &Self::h),
    field("vh", &Self::vh, defaulted),
    field("canvas", &Self::canvas, defaulted),
    field("bg", &Self::bg, defaulted),
    field("stripe", &Self::stripe, defaulted),
    field("holes", &Self::holes, defaulted),
    field("opacity", &Self::opacity, defaulted),
    field("shade", &Self::shade, defaulted))

}  // namespace qv::studio
