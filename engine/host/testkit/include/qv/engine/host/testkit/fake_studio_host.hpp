#pragma once
// A Studio host for tests: records every call in order (name and arguments) and answers
// what the test scripted for the operation; unscripted, an operation succeeds with an
// empty answer (the empty status, null JSON, defaults) and can_stream answers true.
// Any thread.
//
//   auto host = std::make_shared<FakeStudioHost>();
//   host->push_answer<StudioStatus>("start", fail(std::string("Start the Studio first.")));
//   host->set_value<std::pair<bool, bool>>("outputs_live", {true, false});
//   EXPECT_EQ(host->texts(), (std::vector<std::string>{"start()"}));
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "qv/connector/testkit/call_log.hpp"
#include "qv/engine/host/studio_host.hpp"

namespace qv::testkit {

class FakeStudioHost : public engine::StudioHost, public CallRecorder {
 public:
  using StudioStatus = engine::StudioStatus;
  template <class T>
  using StudioResult = engine::StudioResult<T>;
  using PreviewRect = engine::PreviewRect;
  using StudioSettings = engine::StudioSettings;
  using StudioCommand = engine::StudioCommand;
  using EngineNotice = engine::EngineNotice;
  using StreamCap = engine::StreamCap;
  using ExtraQuality = engine::ExtraQuality;
  using EncodeGroupSpec = engine::EncodeGroupSpec;
  using EncodeLoad = engine::EncodeLoad;
  using EncodeGroupSettings = engine::EncodeGroupSettings;
  using FilePick = engine::FilePick;
  using MachineLoad = engine::MachineLoad;
  using CaptionsSettings = engine::CaptionsSettings;
  using VerticalFollowRequest = engine::VerticalFollowRequest;
  using TranscriptSegment = engine::TranscriptSegment;
  using TranscribeOptions = engine::TranscribeOptions;
  using ProjectorReq = engine::ProjectorReq;
  using LibraryRequest = engine::LibraryRequest;

  // The next answer of a fallible operation; T is the operation's value type.
  template <class T>
  void push_answer(std::string op, Result<T, std::string> answer) {
    log_.push(std::move(op), std::move(answer));
  }
  // The answer of a fallible operation once its queue is empty.
  template <class T>
  void set_answer(std::string op, Result<T, std::string> answer) {
    log_.set_default(std::move(op), std::move(answer));
  }
  // The answer of an operation that never fails or answers at once.
  template <class T>
  void push_value(std::string op, T value) {
    log_.push(std::move(op), std::move(value));
  }
  template <class T>
  void set_value(std::string op, T value) {
    log_.set_default(std::move(op), std::move(value));
  }


  // StudioHost
  [[nodiscard]] std::string fmt() const override;
  boost::asio::awaitable<StudioStatus> status() override;
  StudioResult<StudioStatus> start() override;
  StudioResult<StudioStatus> start_with(bool load_saved) override;
  StudioResult<StudioStatus> reopen() override;
  StudioResult<StudioStatus> stop() override;
  StudioResult<json::Value> kinds() override;
  StudioResult<json::Value> kind_options(std::string kind_id) override;
  StudioResult<void> set_preview_rect(std::optional<PreviewRect> rect) override;
  StudioResult<void> set_preview_paused(bool paused) override;
  StudioResult<bool> preview_paused() override;
  StudioResult<void> set_program_rect(std::optional<PreviewRect> rect) override;
  StudioResult<void> set_vertical_preview_rect(std::optional<PreviewRect> rect) override;
  StudioResult<void> set_preview(std::optional<PreviewRect> preview, std::optional<PreviewRect> program, std::optional<PreviewRect> vertical_preview) override;
  StudioResult<void> set_preview_cursor(std::string cursor) override;
  StudioResult<json::Value> kind_defaults(std::string kind_id) override;
  StudioResult<json::Value> run(StudioCommand&& command) override;
  [[nodiscard]] std::optional<json::Value> levels(const std::vector<std::string>& sources, std::uint8_t window) override;
  [[nodiscard]] std::optional<json::Value> vertical_levels(const std::vector<std::string>& sources, std::uint8_t window) override;
  void capture_keys(bool capturing) override;
  [[nodiscard]] std::pair<bool, bool> outputs_live() override;
  boost::asio::awaitable<StudioSettings> settings() override;
  StudioResult<std::optional<std::string>> set_settings(StudioSettings settings) override;
  StudioResult<json::Value> state_snapshot() override;
  StudioResult<json::Value> obs_state() override;
  StudioResult<json::Value> set_recording(bool on) override;
  StudioResult<json::Value> recording_status() override;
  boost::asio::awaitable<std::vector<std::pair<std::string, bool>>> web_source_stalls() override;
  boost::asio::awaitable<std::vector<EngineNotice>> take_engine_notices() override;
  StudioResult<void> pause_recording(bool paused) override;
  StudioResult<json::Value> set_replay_buffer(bool on) override;
  StudioResult<json::Value> save_replay() override;
  StudioResult<json::Value> record_source(std::string source, bool on) override;
  StudioResult<std::string> answer_guest(std::string guest, std::string sdp_offer) override;
  StudioResult<json::Value> guests() override;
  StudioResult<void> hang_up_guest(std::string name) override;
  StudioResult<json::Value> set_virtual_camera(bool on, std::optional<std::string> device) override;
  boost::asio::awaitable<json::Value> virtual_camera_setup() override;
  boost::asio::awaitable<std::string> set_up_virtual_camera(bool every_app) override;
  StudioResult<json::Value> set_ndi_output(bool on, std::optional<std::string> name) override;
  StudioResult<void> split_recording() override;
  boost::asio::awaitable<std::vector<std::optional<std::uint32_t>>> locate_subject( std::vector<std::vector<std::uint8_t>> frames, std::uint32_t width, std::uint32_t height) override;
  StudioResult<void> apply_stream_cap(StreamCap cap) override;
  StudioResult<void> set_stream_bitrate(std::uint8_t percent) override;
  StudioResult<void> add_chapter(std::string name) override;
  StudioResult<json::Value> remux(std::string recording_path) override;
  StudioResult<json::Value> search_missing_files(std::string folder) override;
  StudioResult<json::Value> encoder_options(std::string encoder_id, std::map<std::string, json::Value> values) override;
  StudioResult<json::Value> monitoring_devices() override;
  StudioResult<json::Value> start_stream(std::string url, std::string key, std::vector<ExtraQuality> extra_qualities) override;
  StudioResult<void> stop_stream() override;
  [[nodiscard]] std::optional<std::pair<double, double>> output_status() override;
  boost::asio::awaitable<void> discard_stream_delay() override;
  StudioResult<bool> start_vertical_stream(std::string url, std::string key) override;
  StudioResult<void> stop_vertical_stream() override;
  StudioResult<void> start_light_stream(std::string url, std::string key) override;
  StudioResult<void> stop_light_stream() override;
  [[nodiscard]] bool can_stream() override;
  StudioResult<void> start_encode_group(EncodeGroupSpec group, std::shared_ptr<golive::StreamHub> hub) override;
  StudioResult<void> stop_encode_group(std::string group_id) override;
  StudioResult<void> retire_encode_group(std::string group_id) override;
  StudioResult<void> set_group_bitrate(std::string group_id, std::uint8_t percent) override;
  StudioResult<std::optional<json::Value>> encoder_status() override;
  boost::asio::awaitable<std::optional<EncodeLoad>> encode_load() override;
  boost::asio::awaitable<std::optional<EncodeGroupSettings>> encode_group_settings(std::string group_id) override;
  StudioResult<json::Value> stream_status() override;
  StudioResult<void> start_direct_output(std::string destination_id, std::string url, std::string key, bool simulcast) override;
  StudioResult<void> stop_direct_output(std::string destination_id) override;
  StudioResult<json::Value> direct_output_status(std::string destination_id) override;
  boost::asio::awaitable<json::Value> obs_collections() override;
  StudioResult<json::Value> preview_obs_collection(std::string collection_id) override;
  StudioResult<json::Value> import_obs_collection(std::string collection_id) override;
  boost::asio::awaitable<json::Value> streamlabs_collections() override;
  StudioResult<json::Value> preview_streamlabs_collection(std::string collection_id) override;
  StudioResult<json::Value> import_streamlabs_collection(std::string collection_id) override;
  StudioResult<json::Value> pick_file(FilePick pick) override;
  StudioResult<json::Value> read_log(std::uint64_t lines) override;
  StudioResult<json::Value> engine_stats() override;
  StudioResult<void> show_log() override;
  StudioResult<void> open_web_window(std::string title, std::string url) override;
  StudioResult<json::Value> encode_budget(std::optional<json::Value> draft, bool more_qualities, bool lighter_stream) override;
  boost::asio::awaitable<MachineLoad> machine_load() override;
  boost::asio::awaitable<json::Value> screen_access() override;
  boost::asio::awaitable<json::Value> fix_screen_access() override;
  StudioResult<json::Value> set_captions(std::optional<CaptionsSettings> settings) override;
  StudioResult<json::Value> vertical_follow(std::optional<VerticalFollowRequest> request) override;
  StudioResult<std::vector<TranscriptSegment>> transcribe_clip(std::vector<float> samples, TranscribeOptions options) override;
  StudioResult<json::Value> apps(bool flag) override;
  StudioResult<void> restart() override;
  boost::asio::awaitable<std::string> open_projector(ProjectorReq request) override;
  StudioResult<void> close_projectors() override;
  StudioResult<json::Value> screens() override;
  StudioResult<json::Value> library(std::string kind, LibraryRequest request) override;

 private:
  template <class T>
  StudioResult<T> fallible(std::string_view op);
  template <class T>
  boost::asio::awaitable<T> infallible(std::string_view op);
  template <class T>
  T at_once(std::string_view op, T otherwise) {
    auto value = log_.next<T>(op);
    return value ? std::move(*value) : std::move(otherwise);
  }

};

}  // namespace qv::testkit
