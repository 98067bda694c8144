// Encoder choices from the studio's reported `encoders` list.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "qv/core/studio/encoder_entries.hpp"
#include "qv/json/parse.hpp"

namespace qv::studio {
namespace {

TEST(EncoderEntries, FillsWhatElementsLackAndSkipsTheUnusable) {
  auto list = json::parse(
      R"([{"id":"obs_x264"},{"id":"ffmpeg_nvenc","name":"NVENC H.264"},{"id":"jim_HEVC_nvenc","hardware":false},)"
      R"({"id":"vaapi","name":5,"hardware":"yes","extra":[1]},{"name":"no id"},{"id":7},"obs_x264",null,)"
      R"([{"id":"nested"}],{"id":" Mixed x264 "}])");
  ASSERT_TRUE(list);
  const auto entries = encoder_entries_from_json(*list->as_array(), "ffmpeg_nvenc");
  using E = diagnostics::DiagnosticsEncoder;
  const std::vector<E> expected{
      E{.codec = "H.264", .hardware = false, .id = "obs_x264", .label = "obs_x264", .selected = false},
      E{.codec = "H.264", .hardware = true, .id = "ffmpeg_nvenc", .label = "NVENC H.264", .selected = true},
      E{.codec = "HEVC", .hardware = false, .id = "jim_HEVC_nvenc", .label = "jim_HEVC_nvenc", .selected = false},
      E{.codec = "H.264", .hardware = true, .id = "vaapi", .label = "vaapi", .selected = false},
      E{.codec = "H.264", .hardware = false, .id = " Mixed x264 ", .label = " Mixed x264 ", .selected = false},
  };
  EXPECT_EQ(entries, expected);
  for (const auto& e : encoder_entries_from_json(*list->as_array(), std::nullopt)) EXPECT_FALSE(e.selected);
  EXPECT_TRUE(encoder_entries_from_json({}, "x").empty());
}

}  // namespace
}  // namespace qv::studio
