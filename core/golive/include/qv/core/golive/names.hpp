#pragma once
// The closed name sets of go-live records. Each is written as its name string and read
// from the string or the one-member object form; the order is the value's number.
#include "qv/json/read.hpp"

namespace qv::golive {

// The video codec of a quality, an encode group or a stream.
enum class VideoCodec { H264, Hevc, Av1, Vp9 };
QV_JSON_ENUM(VideoCodec, "h264", "hevc", "av1", "vp9")

// Which picture a destination or an encode group takes.
enum class Canvas { Main, Vertical };
QV_JSON_ENUM(Canvas, "main", "vertical")

enum class DestinationKind { Twitch, Youtube, Kick, Custom };
QV_JSON_ENUM(DestinationKind, "twitch", "youtube", "kick", "custom")

// Where the vertical picture comes from: the studio's vertical canvas or a cut of the main one.
enum class VerticalSource { Canvas, Cut };
QV_JSON_ENUM(VerticalSource, "canvas", "cut")

// Address family of outgoing streams (reader and writer in ip_family.hpp).
enum class IpFamily { Auto, V4, V6 };

enum class BudgetStatus { Ok, Limit, Over, Unknown };
QV_JSON_ENUM(BudgetStatus, "ok", "limit", "over", "unknown")

// Where an encode capacity figure comes from.
enum class BudgetSource { AppleSilicon, Bench, NvencDefault, HwDefault, CpuDefault, Unknown };
QV_JSON_ENUM(BudgetSource, "apple_silicon", "bench", "nvenc_default", "hw_default", "cpu_default", "unknown")

// What limited the quality an automatic configuration picked.
enum class FitLimit { Headroom, Upload, PlatformCap, Balanced };
QV_JSON_ENUM(FitLimit, "headroom", "upload", "platform_cap", "balanced")

// Names as JSON string values.
[[nodiscard]] json::Value video_codec_str(VideoCodec c);
[[nodiscard]] json::Value destination_kind_str(DestinationKind k);
[[nodiscard]] json::Value measured_by_str(BudgetSource s);

// Inserters into an answer object being built; each replaces what the member held.
void json_map_put_code(json::Object& o, VideoCodec c);  // under `code`
void json_map_put_limited_by(json::Object& o, FitLimit l);  // under `limited_by`
void json_map_put_vertical_source(json::Object& o, std::string_view name, VerticalSource s);
// `video_codec` of stream statistics or `codec`: null when no codec is set.
void json_map_put_codec(json::Object& o, std::string_view name, const std::optional<VideoCodec>& c);
// `codec` of a resolved quality or canvas summary, which always has one.
void write_codec_member(json::Object& o, VideoCodec c);

}  // namespace qv::golive
