#pragma once
// The built-in studio's output and workspace settings, one record per studio profile.
// The reader checks JSON types and integer widths only; allowed values are the settings
// check's business. Plain value; any thread, one writer at a time.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "qv/core/settings/pair.hpp"
#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::settings {

// [width, height] in pixels.
using Size = Pair<std::uint32_t, std::uint32_t>;
// [name, id] of an output device, as the device list names it.
using MonitorDevice = Pair<std::string, std::string>;

struct StudioSettings {
  std::string encoder = "hardware";
  std::uint32_t video_kbps = 6000;
  bool vbr = false;
  std::uint32_t keyframe_s = 2;
  std::string profile = "high";
  bool b_frames = false;
  std::optional<Size> scale{};
  std::string scale_filter = "bicubic";
  std::uint32_t audio_kbps = 160;
  std::uint32_t width = 1920;
  std::uint32_t height = 1080;
  std::uint32_t fps = 30;
  bool fps_ntsc = false;
  std::optional<std::string> record_folder{};
  // Written only, when not empty: where recordings go while record_folder is null.
  // Never read, so every record read back has it empty.
  std::string record_folder_default{};
  std::string record_format = "mp4";
  std::string record_quality = "high";
  bool reconnect = true;
  std::uint32_t reconnect_every_s = 2;
  std::uint32_t reconnect_tries = 25;
  std::uint32_t delay_s = 0;
  std::uint32_t delay_max_mb = 256;
  std::uint8_t twitch_vod_track = 0;
  std::uint32_t sample_rate = 48000;
  std::vector<std::string> audio_track_names{};
  bool stereo = true;
  std::optional<MonitorDevice> monitoring{};
  std::map<std::string, std::string> hotkeys{};
  std::optional<std::string> video_encoder{};
  json::Object encoder_settings{};
  std::optional<std::string> record_encoder{};
  json::Object record_encoder_settings{};
  std::string record_name = "%CCYY-%MM-%DD %hh-%mm-%ss";
  bool record_spaces = true;
  bool record_overwrite = false;
  std::uint32_t record_split_minutes = 0;
  std::uint32_t record_split_mb = 0;
  std::vector<std::uint8_t> record_tracks{1};
  bool record_remux = true;
  std::string record_muxer{};
  std::uint32_t replay_seconds = 30;
  std::uint32_t replay_mb = 512;
  std::string replay_format = "mp4";
  std::optional<std::string> speakers{};
  bool true_peak = false;
  bool low_latency_audio = false;
  bool own_encoder = false;
  bool own_drawing = false;
  std::string renderer = "metal";
  std::string multiview_layout = "top";
  bool multiview_labels = true;
  bool multiview_safe_areas = false;
  bool snapping = true;
  std::uint32_t snap_px = 10;
  bool snap_screen = true;
  bool snap_sources = true;
  bool snap_center = true;
  bool confirm_go_live = false;
  bool confirm_end_stream = true;
  bool confirm_stop_record = false;
  bool record_when_streaming = false;
  bool keep_recording = false;
  bool replay_when_streaming = false;
  bool keep_replay = false;
  bool projector_on_top = false;
  bool projector_one_per_screen = false;
  bool projector_restore = false;
  bool projector_hide_cursor = false;

  // The value form (keys sorted): 67 members, 68 with record_folder_default.
  [[nodiscard]] json::Value to_json() const;
  // From a profile file or request body (text) or an already parsed value. Missing
  // keys keep their defaults; record_folder_default is never read.
  [[nodiscard]] static Result<StudioSettings, json::Error> from_json(std::string_view text);
  [[nodiscard]] static Result<StudioSettings, json::Error> from_json(const json::Value& value);
  // Text, never a string value.
  [[nodiscard]] static Result<StudioSettings, json::Error> from_json(const std::string& text) {
    return from_json(std::string_view(text));
  }
  [[nodiscard]] static Result<StudioSettings, json::Error> from_json(const char* text) {
    return from_json(std::string_view(text));
  }

  friend bool operator==(const StudioSettings&, const StudioSettings&) = default;
};

namespace detail {

// The reading form: every member but the write-only record_folder_default, which the
// array form does not count either.
struct StudioSettingsRead : StudioSettings {};
QV_JSON_RECORD_NAMED(StudioSettingsRead, "StudioSettings",
    field("encoder", &Self::encoder, defaulted),
    field("video_kbps", &Self::video_kbps, defaulted),
    field("vbr", &Self::vbr, defaulted),
    field("keyframe_s", &Self::keyframe_s, defaulted),
    field("profile", &Self::profile, defaulted),
    field("b_frames", &Self::b_frames, defaulted),
    field("scale", &Self::scale, defaulted),
    field("scale_filter", &Self::scale_filter, defaulted),
    field("audio_kbps", &Self::audio_kbps, defaulted),
    field("width", &Self::width, defaulted),
    field("height", &Self::height, defaulted),
    field("fps", &Self::fps, defaulted),
    field("fps_ntsc", &Self::fps_ntsc, defaulted),
    field("record_folder", &Self::record_folder, defaulted),
    field("record_format", &Self::record_format, defaulted),
    field("record_quality", &Self::record_quality, defaulted),
    field("reconnect", &Self::reconnect, defaulted),
    field("reconnect_every_s", &Self::reconnect_every_s, defaulted),
    field("reconnect_tries", &Self::reconnect_tries, defaulted),
    field("delay_s", &Self::delay_s, defaulted),
    field("delay_max_mb", &Self::delay_max_mb, defaulted),
    field("twitch_vod_track", &Self::twitch_vod_track, defaulted),
    field("sample_rate", &Self::sample_rate, defaulted),
    field("audio_track_names", &Self::audio_track_names, defaulted),
    field("stereo", &Self::stereo, defaulted),
    field("monitoring", &Self::monitoring, defaulted),
    field("hotkeys", &Self::hotkeys, defaulted),
    field("video_encoder", &Self::video_encoder, defaulted),
    field("encoder_settings", &Self::encoder_settings, defaulted),
    field("record_encoder", &Self::record_encoder, defaulted),
    field("record_encoder_settings", &Self::record_encoder_settings, defaulted),
    field("record_name", &Self::record_name, defaulted),
    field("record_spaces", &Self::record_spaces, defaulted),
    field("record_overwrite", &Self::record_overwrite, defaulted),
    field("record_split_minutes", &Self::record_split_minutes, defaulted),
    field("record_split_mb", &Self::record_split_mb, defaulted),
    field("record_tracks", &Self::record_tracks, defaulted),
    field("record_remux", &Self::record_remux, defaulted),
    field("record_muxer", &Self::record_muxer, defaulted),
    field("replay_seconds", &Self::replay_seconds, defaulted),
    field("replay_mb", &Self::replay_mb, defaulted),
    field("replay_format", &Self::replay_format, defaulted),
    field("speakers", &Self::speakers, defaulted),
    field("true_peak", &Self::true_peak, defaulted),
    field("low_latency_audio", &Self::low_latency_audio, defaulted),
    field("own_encoder", &Self::own_encoder, defaulted),
    field("own_drawing", &Self::own_drawing, defaulted),
    field("renderer", &Self::renderer, defaulted),
    field("multiview_layout", &Self::multiview_layout, defaulted),
    field("multiview_labels", &Self::multiview_labels, defaulted),
    field("multiview_safe_areas", &Self::multiview_safe_areas, defaulted),
    field("snapping", &Self::snapping, defaulted),
    field("snap_px", &Self::snap_px, defaulted),
    field("snap_screen", &Self::snap_screen, defaulted),
    field("snap_sources", &Self::snap_sources, defaulted),
    field("snap_center", &Self::snap_center, defaulted),
    field("confirm_go_live", &Self::confirm_go_live, defaulted),
    field("confirm_end_stream", &Self::confirm_end_stream, defaulted),
    field("confirm_stop_record", &Self::confirm_stop_record, defaulted),
    field("record_when_streaming", &Self::record_when_streaming, defaulted),
    field("keep_recording", &Self::keep_recording, defaulted),
    field("replay_when_streaming", &Self::replay_when_streaming, defaulted),
    field("keep_replay", &Self::keep_replay, defaulted),
    field("projector_on_top", &Self::projector_on_top, defaulted),
    field("projector_one_per_screen", &Self::projector_one_per_screen, defaulted),
    field("projector_restore", &Self::projector_restore, defaulted),
    field("projector_hide_cursor", &Self::projector_hide_cursor, defaulted))

// The writing form: all 68 members in declaration order.
struct StudioSettingsWrite : StudioSettings {};
QV_JSON_RECORD_NAMED(StudioSettingsWrite, "StudioSettings",
    field("encoder", &Self::encoder),
    field("video_kbps", &Self::video_kbps),
    field("vbr", &Self::vbr),
    field("keyframe_s", &Self::keyframe_s),
    field("profile", &Self::profile),
    field("b_frames", &Self::b_frames),
    field("scale", &Self::scale),
    field("scale_filter", &Self::scale_filter),
    field("audio_kbps", &Self::audio_kbps),
    field("width", &Self::width),
    field("height", &Self::height),
    field("fps", &Self::fps),
    field("fps_ntsc", &Self::fps_ntsc),
    field("record_folder", &Self::record_folder),
    field("record_folder_default", &Self::record_folder_default, omit_if_empty),
    field("record_format", &Self::record_format),
    field("record_quality", &Self::record_quality),
    field("reconnect", &Self::reconnect),
    field("reconnect_every_s", &Self::reconnect_every_s),
    field("reconnect_tries", &Self::reconnect_tries),
    field("delay_s", &Self::delay_s),
    field("delay_max_mb", &Self::delay_max_mb),
    field("twitch_vod_track", &Self::twitch_vod_track),
    field("sample_rate", &Self::sample_rate),
    field("audio_track_names", &Self::audio_track_names),
    field("stereo", &Self::stereo),
    field("monitoring", &Self::monitoring),
    field("hotkeys", &Self::hotkeys),
    field("video_encoder", &Self::video_encoder),
    field("encoder_settings", &Self::encoder_settings),
    field("record_encoder", &Self::record_encoder),
    field("record_encoder_settings", &Self::record_encoder_settings),
    field("record_name", &Self::record_name),
    field("record_spaces", &Self::record_spaces),
    field("record_overwrite", &Self::record_overwrite),
    field("record_split_minutes", &Self::record_split_minutes),
    field("record_split_mb", &Self::record_split_mb),
    field("record_tracks", &Self::record_tracks),
    field("record_remux", &Self::record_remux),
    field("record_muxer", &Self::record_muxer),
    field("replay_seconds", &Self::replay_seconds),
    field("replay_mb", &Self::replay_mb),
    field("replay_format", &Self::replay_format),
    field("speakers", &Self::speakers),
    field("true_peak", &Self::true_peak),
    field("low_latency_audio", &Self::low_latency_audio),
    field("own_encoder", &Self::own_encoder),
    field("own_drawing", &Self::own_drawing),
    field("renderer", &Self::renderer),
    field("multiview_layout", &Self::multiview_layout),
    field("multiview_labels", &Self::multiview_labels),
    field("multiview_safe_areas", &Self::multiview_safe_areas),
    field("snapping", &Self::snapping),
    field("snap_px", &Self::snap_px),
    field("snap_screen", &Self::snap_screen),
    field("snap_sources", &Self::snap_sources),
    field("snap_center", &Self::snap_center),
    field("confirm_go_live", &Self::confirm_go_live),
    field("confirm_end_stream", &Self::confirm_end_stream),
    field("confirm_stop_record", &Self::confirm_stop_record),
    field("record_when_streaming", &Self::record_when_streaming),
    field("keep_recording", &Self::keep_recording),
    field("replay_when_streaming", &Self::replay_when_streaming),
    field("keep_replay", &Self::keep_replay),
    field("projector_on_top", &Self::projector_on_top),
    field("projector_one_per_screen", &Self::projector_one_per_screen),
    field("projector_restore", &Self::projector_restore),
    field("projector_hide_cursor", &Self::projector_hide_cursor))

}  // namespace detail
}  // namespace qv::settings

namespace qv::json {

// Reads through the reading form, writes through the writing form.
template <>
struct Codec<qv::settings::StudioSettings> {
  using S = qv::settings::StudioSettings;
  using Read = Codec<qv::settings::detail::StudioSettingsRead>;
  static constexpr const auto& kWrite = record_of<qv::settings::detail::StudioSettingsWrite>;

  static std::string expected() { return Read::expected(); }
  static bool read(TextReader& in, S& out) {
    qv::settings::detail::StudioSettingsRead r{};
    if (!Read::read(in, r)) return false;
    out = static_cast<S&&>(r);
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, S& out) {
    qv::settings::detail::StudioSettingsRead r{};
    if (!Read::read(in, n, r)) return false;
    out = static_cast<S&&>(r);
    return true;
  }
  static void write(Writer& w, const S& v) {
    w.begin_object();
    std::apply(
        [&](const auto&... f) {
          (..., (f.omitted(v) ? void() : (w.key(f.name), write_member(w, v.*(f.member)))));
        },
        kWrite.fields);
    w.end_object();
  }
  static Value to_value(const S& v) {
    Object o;
    std::apply(
        [&](const auto&... f) {
          (..., (f.omitted(v) ? void() : void(o.insert_or_assign(std::string(f.name), member_value(v.*(f.member))))));
        },
        kWrite.fields);
    return Value(std::move(o));
  }

 private:
  template <class M>
  static void write_member(Writer& w, const M& m) {
    Codec<M>::write(w, m);
  }
  template <class M>
  static Value member_value(const M& m) {
    return Codec<M>::to_value(m);
  }
};

}  // namespace qv::json
