#pragma once
// The Studio as the engine, the studio routes, the show runner and the OBS-protocol
// server reach it. One shared handle; any thread may call any operation at any time.
// Asynchronous operations never block the caller's thread; the at-once ones (levels,
// vertical_levels, capture_keys, outputs_live, output_status, can_stream) answer on the
// calling thread. A failure is a message for the user; `studio_error` turns it into the
// engine's error record.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qv/core/settings/studio_settings.hpp"
#include "qv/core/studio/preview_rect.hpp"
#include "qv/engine/host/encode_group_spec.hpp"
#include "qv/engine/host/encode_load.hpp"
#include "qv/engine/host/stream_cap.hpp"
#include "qv/engine/host/studio_requests.hpp"
#include "qv/engine/host/studio_status.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::golive {
class StreamHub;
}

namespace qv::engine {

// One edit or query of the Studio's scene collection, declared with the Studio commands.
struct StudioCommand;

template <typename T>
using StudioResult = boost::asio::awaitable<Result<T, std::string>>;

using studio::PreviewRect;
using settings::StudioSettings;

// A notice the media engine left for the user: key, message, detail.
struct EngineNotice {
  std::string key;
  std::string message;
  std::string detail;

  friend bool operator==(const EngineNotice&, const EngineNotice&) = default;
};

class StudioHost {
 public:
  virtual ~StudioHost() = default;

  // The debug text of the implementation.
  [[nodiscard]] virtual std::string fmt() const = 0;

  // Never fails: the empty status on any failure.
  virtual boost::asio::awaitable<StudioStatus> status() = 0;
  // start_with(true).
  virtual StudioResult<StudioStatus> start() = 0;
  virtual StudioResult<StudioStatus> start_with(bool load_saved) = 0;
  virtual StudioResult<StudioStatus> reopen() = 0;
  virtual StudioResult<StudioStatus> stop() = 0;
  virtual StudioResult<json::Value> kinds() = 0;
  virtual StudioResult<json::Value> kind_options(std::string kind_id) = 0;
  // None clears the view.
  virtual StudioResult<void> set_preview_rect(std::optional<PreviewRect> rect) = 0;
  virtual StudioResult<void> set_preview_paused(bool paused) = 0;
  virtual StudioResult<bool> preview_paused() = 0;
  virtual StudioResult<void> set_program_rect(std::optional<PreviewRect> rect) = 0;
  virtual StudioResult<void> set_vertical_preview_rect(std::optional<PreviewRect> rect) = 0;
  // Answers the first failure.
  virtual StudioResult<void> set_preview(std::optional<PreviewRect> preview, std::optional<PreviewRect> program,
                                         std::optional<PreviewRect> vertical_preview) = 0;
  virtual StudioResult<void> set_preview_cursor(std::string cursor) = 0;
  virtual StudioResult<json::Value> kind_defaults(std::string kind_id) = 0;
  // The command is moved in; await the call in the expression that makes it.
  virtual StudioResult<json::Value> run(StudioCommand&& command) = 0;
  // Meter readings per source of the main canvas; none while nothing is measured.
  [[nodiscard]] virtual std::optional<json::Value> levels(const std::vector<std::string>& sources,
                                                          std::uint8_t window) = 0;
  [[nodiscard]] virtual std::optional<json::Value> vertical_levels(const std::vector<std::string>& sources,
                                                                   std::uint8_t window) = 0;
  // Lets the global Studio shortcuts go while a shortcut field waits for a key.
  virtual void capture_keys(bool capturing) = 0;
  // (streaming, recording)
  [[nodiscard]] virtual std::pair<bool, bool> outputs_live() = 0;
  // Never fails: defaults on failure.
  virtual boost::asio::awaitable<StudioSettings> settings() = 0;
  // Answers an optional note for the user.
  virtual StudioResult<std::optional<std::string>> set_settings(StudioSettings settings) = 0;
  virtual StudioResult<json::Value> state_snapshot() = 0;
  virtual StudioResult<json::Value> obs_state() = 0;
  // The recording status document when starting, null when stopping.
  virtual StudioResult<json::Value> set_recording(bool on) = 0;
  virtual StudioResult<json::Value> recording_status() = 0;
  // (source name, stalled); never fails.
  virtual boost::asio::awaitable<std::vector<std::pair<std::string, bool>>> web_source_stalls() = 0;
  virtual boost::asio::awaitable<std::vector<EngineNotice>> take_engine_notices() = 0;
  virtual StudioResult<void> pause_recording(bool paused) = 0;
  virtual StudioResult<json::Value> set_replay_buffer(bool on) = 0;
  virtual StudioResult<json::Value> save_replay() = 0;
  virtual StudioResult<json::Value> record_source(std::string source, bool on) = 0;
  // Answers the SDP answer.
  virtual StudioResult<std::string> answer_guest(std::string guest, std::string sdp_offer) = 0;
  virtual StudioResult<json::Value> guests() = 0;
  virtual StudioResult<void> hang_up_guest(std::string name) = 0;
  virtual StudioResult<json::Value> set_virtual_camera(bool on, std::optional<std::string> device) = 0;
  virtual boost::asio::awaitable<json::Value> virtual_camera_setup() = 0;
  // Always a text for the user.
  virtual boost::asio::awaitable<std::string> set_up_virtual_camera(bool every_app) = 0;
  virtual StudioResult<json::Value> set_ndi_output(bool on, std::optional<std::string> name) = 0;
  virtual StudioResult<void> split_recording() = 0;
  // One position per frame.
  virtual boost::asio::awaitable<std::vector<std::optional<std::uint32_t>>> locate_subject(
      std::vector<std::vector<std::uint8_t>> frames, std::uint32_t width, std::uint32_t height) = 0;
  virtual StudioResult<void> apply_stream_cap(StreamCap cap) = 0;
  virtual StudioResult<void> set_stream_bitrate(std::uint8_t percent) = 0;
  virtual StudioResult<void> add_chapter(std::string name) = 0;
  virtual StudioResult<json::Value> remux(std::string recording_path) = 0;
  virtual StudioResult<json::Value> search_missing_files(std::string folder) = 0;
  virtual StudioResult<json::Value> encoder_options(std::string encoder_id,
                                                    std::map<std::string, json::Value> values) = 0;
  virtual StudioResult<json::Value> monitoring_devices() = 0;
  // Answers the stream status document.
  virtual StudioResult<json::Value> start_stream(std::string url, std::string key,
                                                 std::vector<ExtraQuality> extra_qualities) = 0;
  virtual StudioResult<void> stop_stream() = 0;
  [[nodiscard]] virtual std::optional<std::pair<double, double>> output_status() = 0;
  virtual boost::asio::awaitable<void> discard_stream_delay() = 0;
  virtual StudioResult<bool> start_vertical_stream(std::string url, std::string key) = 0;
  virtual StudioResult<void> stop_vertical_stream() = 0;
  virtual StudioResult<void> start_light_stream(std::string url, std::string key) = 0;
  virtual StudioResult<void> stop_light_stream() = 0;
  // Always true.
  [[nodiscard]] virtual bool can_stream() = 0;
  virtual StudioResult<void> start_encode_group(EncodeGroupSpec group, std::shared_ptr<golive::StreamHub> hub) = 0;
  virtual StudioResult<void> stop_encode_group(std::string group_id) = 0;
  virtual StudioResult<void> retire_encode_group(std::string group_id) = 0;
  virtual StudioResult<void> set_group_bitrate(std::string group_id, std::uint8_t percent) = 0;
  virtual StudioResult<std::optional<json::Value>> encoder_status() = 0;
  // Never fails.
  virtual boost::asio::awaitable<std::optional<EncodeLoad>> encode_load() = 0;
  virtual boost::asio::awaitable<std::optional<EncodeGroupSettings>> encode_group_settings(std::string group_id) = 0;
  virtual StudioResult<json::Value> stream_status() = 0;
  virtual StudioResult<void> start_direct_output(std::string destination_id, std::string url, std::string key,
                                                 bool simulcast) = 0;
  virtual StudioResult<void> stop_direct_output(std::string destination_id) = 0;
  virtual StudioResult<json::Value> direct_output_status(std::string destination_id) = 0;
  virtual boost::asio::awaitable<json::Value> obs_collections() = 0;
  virtual StudioResult<json::Value> preview_obs_collection(std::string collection_id) = 0;
  virtual StudioResult<json::Value> import_obs_collection(std::string collection_id) = 0;
  virtual boost::asio::awaitable<json::Value> streamlabs_collections() = 0;
  virtual StudioResult<json::Value> preview_streamlabs_collection(std::string collection_id) = 0;
  virtual StudioResult<json::Value> import_streamlabs_collection(std::string collection_id) = 0;
  // A path, a list of paths, or null.
  virtual StudioResult<json::Value> pick_file(FilePick pick) = 0;
  virtual StudioResult<json::Value> read_log(std::uint64_t lines) = 0;
  virtual StudioResult<json::Value> engine_stats() = 0;
  virtual StudioResult<void> show_log() = 0;
  virtual StudioResult<void> open_web_window(std::string title, std::string url) = 0;
  virtual StudioResult<json::Value> encode_budget(std::optional<json::Value> draft, bool more_qualities,
                                                  bool lighter_stream) = 0;
  virtual boost::asio::awaitable<MachineLoad> machine_load() = 0;
  virtual boost::asio::awaitable<json::Value> screen_access() = 0;
  virtual boost::asio::awaitable<json::Value> fix_screen_access() = 0;
  virtual StudioResult<json::Value> set_captions(std::optional<CaptionsSettings> settings) = 0;
  virtual StudioResult<json::Value> vertical_follow(std::optional<VerticalFollowRequest> request) = 0;
  virtual StudioResult<std::vector<TranscriptSegment>> transcribe_clip(std::vector<float> samples,
                                                                       TranscribeOptions options) = 0;
  virtual StudioResult<json::Value> apps(bool flag) = 0;
  virtual StudioResult<void> restart() = 0;
  // Always a text for the user.
  virtual boost::asio::awaitable<std::string> open_projector(ProjectorReq request) = 0;
  virtual StudioResult<void> close_projectors() = 0;
  virtual StudioResult<json::Value> screens() = 0;
  virtual StudioResult<json::Value> library(std::string kind, LibraryRequest request) = 0;

  // Other names some callers know the same operations by.
  auto locate_subjects(std::vector<std::vector<std::uint8_t>> frames, std::uint32_t width, std::uint32_t height) {
    return locate_subject(std::move(frames), width, height);
  }
  auto transcribe(std::vector<float> samples, TranscribeOptions options) {
    return transcribe_clip(std::move(samples), std::move(options));
  }
  auto run_library(std::string kind, LibraryRequest request) { return library(std::move(kind), std::move(request)); }
  auto stats() { return engine_stats(); }
  auto stalled_web_sources() { return web_source_stalls(); }
  auto group_encode_profile(std::string group_id) { return encode_group_settings(std::move(group_id)); }
};

}  // namespace qv::engine
