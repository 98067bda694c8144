#include "qv/engine/host/testkit/fake_studio_host.hpp"

#include <type_traits>
#include <utility>

namespace qv::testkit {

// The operations are spelled as the interface spells them.
using namespace engine;  // NOLINT(google-build-using-namespace)

namespace {

template <class T>
engine::StudioResult<T> ready(Result<T, std::string> answer) {
  co_return answer;
}

template <class T>
boost::asio::awaitable<T> ready_value(T value) {
  co_return value;
}

boost::asio::awaitable<void> ready_void() { co_return; }

}  // namespace

template <class T>
engine::StudioResult<T> FakeStudioHost::fallible(std::string_view op) {
  if (auto answer = log_.next<Result<T, std::string>>(op)) return ready<T>(std::move(*answer));
  if constexpr (std::is_void_v<T>) {
    return ready<T>(Result<void, std::string>{});
  } else {
    return ready<T>(T{});
  }
}

template <class T>
boost::asio::awaitable<T> FakeStudioHost::infallible(std::string_view op) {
  if constexpr (std::is_void_v<T>) {
    return ready_void();
  } else {
    auto value = log_.next<T>(op);
    return ready_value<T>(value ? std::move(*value) : T{});
  }
}

std::string FakeStudioHost::fmt() const { return "FakeStudioHost"; }

boost::asio::awaitable<StudioStatus> FakeStudioHost::status() {
  log_.record("status");
  return infallible<StudioStatus>("status");
}

StudioResult<StudioStatus> FakeStudioHost::start() {
  log_.record("start");
  return fallible<StudioStatus>("start");
}

StudioResult<StudioStatus> FakeStudioHost::start_with(bool load_saved) {
  log_.record("start_with", load_saved);
  return fallible<StudioStatus>("start_with");
}

StudioResult<StudioStatus> FakeStudioHost::reopen() {
  log_.record("reopen");
  return fallible<StudioStatus>("reopen");
}

StudioResult<StudioStatus> FakeStudioHost::stop() {
  log_.record("stop");
  return fallible<StudioStatus>("stop");
}

StudioResult<json::Value> FakeStudioHost::kinds() {
  log_.record("kinds");
  return fallible<json::Value>("kinds");
}

StudioResult<json::Value> FakeStudioHost::kind_options(std::string kind_id) {
  log_.record("kind_options", kind_id);
  return fallible<json::Value>("kind_options");
}

StudioResult<void> FakeStudioHost::set_preview_rect(std::optional<PreviewRect> rect) {
  log_.record("set_preview_rect", rect);
  return fallible<void>("set_preview_rect");
}

StudioResult<void> FakeStudioHost::set_preview_paused(bool paused) {
  log_.record("set_preview_paused", paused);
  return fallible<void>("set_preview_paused");
}

StudioResult<bool> FakeStudioHost::preview_paused() {
  log_.record("preview_paused");
  return fallible<bool>("preview_paused");
}

StudioResult<void> FakeStudioHost::set_program_rect(std::optional<PreviewRect> rect) {
  log_.record("set_program_rect", rect);
  return fallible<void>("set_program_rect");
}

StudioResult<void> FakeStudioHost::set_vertical_preview_rect(std::optional<PreviewRect> rect) {
  log_.record("set_vertical_preview_rect", rect);
  return fallible<void>("set_vertical_preview_rect");
}

StudioResult<void> FakeStudioHost::set_preview(std::optional<PreviewRect> preview, std::optional<PreviewRect> program, std::optional<PreviewRect> vertical_preview) {
  log_.record("set_preview", preview, program, vertical_preview);
  return fallible<void>("set_preview");
}

StudioResult<void> FakeStudioHost::set_preview_cursor(std::string cursor) {
  log_.record("set_preview_cursor", cursor);
  return fallible<void>("set_preview_cursor");
}

StudioResult<json::Value> FakeStudioHost::kind_defaults(std::string kind_id) {
  log_.record("kind_defaults", kind_id);
  return fallible<json::Value>("kind_defaults");
}

StudioResult<json::Value> FakeStudioHost::run(StudioCommand&& /*command*/) {
  log_.record("run");
  return fallible<json::Value>("run");
}

std::optional<json::Value> FakeStudioHost::levels(const std::vector<std::string>& sources, std::uint8_t window) {
  log_.record("levels", sources, window);
  return at_once<std::optional<json::Value>>("levels", std::optional<json::Value>{});
}

std::optional<json::Value> FakeStudioHost::vertical_levels(const std::vector<std::string>& sources, std::uint8_t window) {
  log_.record("vertical_levels", sources, window);
  return at_once<std::optional<json::Value>>("vertical_levels", std::optional<json::Value>{});
}

void FakeStudioHost::capture_keys(bool capturing) {
  log_.record("capture_keys", capturing);
}

std::pair<bool, bool> FakeStudioHost::outputs_live() {
  log_.record("outputs_live");
  return at_once<std::pair<bool, bool>>("outputs_live", std::pair<bool, bool>{});
}

boost::asio::awaitable<StudioSettings> FakeStudioHost::settings() {
  log_.record("settings");
  return infallible<StudioSettings>("settings");
}

StudioResult<std::optional<std::string>> FakeStudioHost::set_settings(StudioSettings settings) {
  log_.record("set_settings", settings);
  return fallible<std::optional<std::string>>("set_settings");
}

StudioResult<json::Value> FakeStudioHost::state_snapshot() {
  log_.record("state_snapshot");
  return fallible<json::Value>("state_snapshot");
}

StudioResult<json::Value> FakeStudioHost::obs_state() {
  log_.record("obs_state");
  return fallible<json::Value>("obs_state");
}

StudioResult<json::Value> FakeStudioHost::set_recording(bool on) {
  log_.record("set_recording", on);
  return fallible<json::Value>("set_recording");
}

StudioResult<json::Value> FakeStudioHost::recording_status() {
  log_.record("recording_status");
  return fallible<json::Value>("recording_status");
}

boost::asio::awaitable<std::vector<std::pair<std::string, bool>>> FakeStudioHost::web_source_stalls() {
  log_.record("web_source_stalls");
  return infallible<std::vector<std::pair<std::string, bool>>>("web_source_stalls");
}

boost::asio::awaitable<std::vector<EngineNotice>> FakeStudioHost::take_engine_notices() {
  log_.record("take_engine_notices");
  return infallible<std::vector<EngineNotice>>("take_engine_notices");
}

StudioResult<void> FakeStudioHost::pause_recording(bool paused) {
  log_.record("pause_recording", paused);
  return fallible<void>("pause_recording");
}

StudioResult<json::Value> FakeStudioHost::set_replay_buffer(bool on) {
  log_.record("set_replay_buffer", on);
  return fallible<json::Value>("set_replay_buffer");
}

StudioResult<json::Value> FakeStudioHost::save_replay() {
  log_.record("save_replay");
  return fallible<json::Value>("save_replay");
}

StudioResult<json::Value> FakeStudioHost::record_source(std::string source, bool on) {
  log_.record("record_source", source, on);
  return fallible<json::Value>("record_source");
}

StudioResult<std::string> FakeStudioHost::answer_guest(std::string guest, std::string sdp_offer) {
  log_.record("answer_guest", guest, sdp_offer);
  return fallible<std::string>("answer_guest");
}

StudioResult<json::Value> FakeStudioHost::guests() {
  log_.record("guests");
  return fallible<json::Value>("guests");
}

StudioResult<void> FakeStudioHost::hang_up_guest(std::string name) {
  log_.record("hang_up_guest", name);
  return fallible<void>("hang_up_guest");
}

StudioResult<json::Value> FakeStudioHost::set_virtual_camera(bool on, std::optional<std::string> device) {
  log_.record("set_virtual_camera", on, device);
  return fallible<json::Value>("set_virtual_camera");
}

boost::asio::awaitable<json::Value> FakeStudioHost::virtual_camera_setup() {
  log_.record("virtual_camera_setup");
  return infallible<json::Value>("virtual_camera_setup");
}

boost::asio::awaitable<std::string> FakeStudioHost::set_up_virtual_camera(bool every_app) {
  log_.record("set_up_virtual_camera", every_app);
  return infallible<std::string>("set_up_virtual_camera");
}

StudioResult<json::Value> FakeStudioHost::set_ndi_output(bool on, std::optional<std::string> name) {
  log_.record("set_ndi_output", on, name);
  return fallible<json::Value>("set_ndi_output");
}

StudioResult<void> FakeStudioHost::split_recording() {
  log_.record("split_recording");
  return fallible<void>("split_recording");
}

boost::asio::awaitable<std::vector<std::optional<std::uint32_t>>> FakeStudioHost::locate_subject( std::vector<std::vector<std::uint8_t>> frames, std::uint32_t width, std::uint32_t height) {
  log_.record("locate_subject", frames, width, height);
  return infallible<std::vector<std::optional<std::uint32_t>>>("locate_subject");
}

StudioResult<void> FakeStudioHost::apply_stream_cap(StreamCap cap) {
  log_.record("apply_stream_cap", cap);
  return fallible<void>("apply_stream_cap");
}

StudioResult<void> FakeStudioHost::set_stream_bitrate(std::uint8_t percent) {
  log_.record("set_stream_bitrate", percent);
  return fallible<void>("set_stream_bitrate");
}

StudioResult<void> FakeStudioHost::add_chapter(std::string name) {
  log_.record("add_chapter", name);
  return fallible<void>("add_chapter");
}

StudioResult<json::Value> FakeStudioHost::remux(std::string recording_path) {
  log_.record("remux", recording_path);
  return fallible<json::Value>("remux");
}

StudioResult<json::Value> FakeStudioHost::search_missing_files(std::string folder) {
  log_.record("search_missing_files", folder);
  return fallible<json::Value>("search_missing_files");
}

StudioResult<json::Value> FakeStudioHost::encoder_options(std::string encoder_id, std::map<std::string, json::Value> values) {
  log_.record("encoder_options", encoder_id, values);
  return fallible<json::Value>("encoder_options");
}

StudioResult<json::Value> FakeStudioHost::monitoring_devices() {
  log_.record("monitoring_devices");
  return fallible<json::Value>("monitoring_devices");
}

StudioResult<json::Value> FakeStudioHost::start_stream(std::string url, std::string key, std::vector<ExtraQuality> extra_qualities) {
  log_.record("start_stream", url, key, extra_qualities);
  return fallible<json::Value>("start_stream");
}

StudioResult<void> FakeStudioHost::stop_stream() {
  log_.record("stop_stream");
  return fallible<void>("stop_stream");
}

std::optional<std::pair<double, double>> FakeStudioHost::output_status() {
  log_.record("output_status");
  return at_once<std::optional<std::pair<double, double>>>("output_status", std::optional<std::pair<double, double>>{});
}

boost::asio::awaitable<void> FakeStudioHost::discard_stream_delay() {
  log_.record("discard_stream_delay");
  return infallible<void>("discard_stream_delay");
}

StudioResult<bool> FakeStudioHost::start_vertical_stream(std::string url, std::string key) {
  log_.record("start_vertical_stream", url, key);
  return fallible<bool>("start_vertical_stream");
}

StudioResult<void> FakeStudioHost::stop_vertical_stream() {
  log_.record("stop_vertical_stream");
  return fallible<void>("stop_vertical_stream");
}

StudioResult<void> FakeStudioHost::start_light_stream(std::string url, std::string key) {
  log_.record("start_light_stream", url, key);
  return fallible<void>("start_light_stream");
}

StudioResult<void> FakeStudioHost::stop_light_stream() {
  log_.record("stop_light_stream");
  return fallible<void>("stop_light_stream");
}

bool FakeStudioHost::can_stream() {
  log_.record("can_stream");
  return at_once<bool>("can_stream", true);
}

StudioResult<void> FakeStudioHost::start_encode_group(EncodeGroupSpec group, std::shared_ptr<golive::StreamHub> hub) {
  log_.record("start_encode_group", group, hub);
  return fallible<void>("start_encode_group");
}

StudioResult<void> FakeStudioHost::stop_encode_group(std::string group_id) {
  log_.record("stop_encode_group", group_id);
  return fallible<void>("stop_encode_group");
}

StudioResult<void> FakeStudioHost::retire_encode_group(std::string group_id) {
  log_.record("retire_encode_group", group_id);
  return fallible<void>("retire_encode_group");
}

StudioResult<void> FakeStudioHost::set_group_bitrate(std::string group_id, std::uint8_t percent) {
  log_.record("set_group_bitrate", group_id, percent);
  return fallible<void>("set_group_bitrate");
}

StudioResult<std::optional<json::Value>> FakeStudioHost::encoder_status() {
  log_.record("encoder_status");
  return fallible<std::optional<json::Value>>("encoder_status");
}

boost::asio::awaitable<std::optional<EncodeLoad>> FakeStudioHost::encode_load() {
  log_.record("encode_load");
  return infallible<std::optional<EncodeLoad>>("encode_load");
}

boost::asio::awaitable<std::optional<EncodeGroupSettings>> FakeStudioHost::encode_group_settings(std::string group_id) {
  log_.record("encode_group_settings", group_id);
  return infallible<std::optional<EncodeGroupSettings>>("encode_group_settings");
}

StudioResult<json::Value> FakeStudioHost::stream_status() {
  log_.record("stream_status");
  return fallible<json::Value>("stream_status");
}

StudioResult<void> FakeStudioHost::start_direct_output(std::string destination_id, std::string url, std::string key, bool simulcast) {
  log_.record("start_direct_output", destination_id, url, key, simulcast);
  return fallible<void>("start_direct_output");
}

StudioResult<void> FakeStudioHost::stop_direct_output(std::string destination_id) {
  log_.record("stop_direct_output", destination_id);
  return fallible<void>("stop_direct_output");
}

StudioResult<json::Value> FakeStudioHost::direct_output_status(std::string destination_id) {
  log_.record("direct_output_status", destination_id);
  return fallible<json::Value>("direct_output_status");
}

boost::asio::awaitable<json::Value> FakeStudioHost::obs_collections() {
  log_.record("obs_collections");
  return infallible<json::Value>("obs_collections");
}

StudioResult<json::Value> FakeStudioHost::preview_obs_collection(std::string collection_id) {
  log_.record("preview_obs_collection", collection_id);
  return fallible<json::Value>("preview_obs_collection");
}

StudioResult<json::Value> FakeStudioHost::import_obs_collection(std::string collection_id) {
  log_.record("import_obs_collection", collection_id);
  return fallible<json::Value>("import_obs_collection");
}

boost::asio::awaitable<json::Value> FakeStudioHost::streamlabs_collections() {
  log_.record("streamlabs_collections");
  return infallible<json::Value>("streamlabs_collections");
}

StudioResult<json::Value> FakeStudioHost::preview_streamlabs_collection(std::string collection_id) {
  log_.record("preview_streamlabs_collection", collection_id);
  return fallible<json::Value>("preview_streamlabs_collection");
}

StudioResult<json::Value> FakeStudioHost::import_streamlabs_collection(std::string collection_id) {
  log_.record("import_streamlabs_collection", collection_id);
  return fallible<json::Value>("import_streamlabs_collection");
}

StudioResult<json::Value> FakeStudioHost::pick_file(FilePick pick) {
  log_.record("pick_file", pick);
  return fallible<json::Value>("pick_file");
}

StudioResult<json::Value> FakeStudioHost::read_log(std::uint64_t lines) {
  log_.record("read_log", lines);
  return fallible<json::Value>("read_log");
}

StudioResult<json::Value> FakeStudioHost::engine_stats() {
  log_.record("engine_stats");
  return fallible<json::Value>("engine_stats");
}

StudioResult<void> FakeStudioHost::show_log() {
  log_.record("show_log");
  return fallible<void>("show_log");
}

StudioResult<void> FakeStudioHost::open_web_window(std::string title, std::string url) {
  log_.record("open_web_window", title, url);
  return fallible<void>("open_web_window");
}

StudioResult<json::Value> FakeStudioHost::encode_budget(std::optional<json::Value> draft, bool more_qualities, bool lighter_stream) {
  log_.record("encode_budget", draft, more_qualities, lighter_stream);
  return fallible<json::Value>("encode_budget");
}

boost::asio::awaitable<MachineLoad> FakeStudioHost::machine_load() {
  log_.record("machine_load");
  return infallible<MachineLoad>("machine_load");
}

boost::asio::awaitable<json::Value> FakeStudioHost::screen_access() {
  log_.record("screen_access");
  return infallible<json::Value>("screen_access");
}

boost::asio::awaitable<json::Value> FakeStudioHost::fix_screen_access() {
  log_.record("fix_screen_access");
  return infallible<json::Value>("fix_screen_access");
}

StudioResult<json::Value> FakeStudioHost::set_captions(std::optional<CaptionsSettings> settings) {
  log_.record("set_captions", settings);
  return fallible<json::Value>("set_captions");
}

StudioResult<json::Value> FakeStudioHost::vertical_follow(std::optional<VerticalFollowRequest> request) {
  log_.record("vertical_follow", request);
  return fallible<json::Value>("vertical_follow");
}

StudioResult<std::vector<TranscriptSegment>> FakeStudioHost::transcribe_clip(std::vector<float> samples, TranscribeOptions options) {
  log_.record("transcribe_clip", samples, options);
  return fallible<std::vector<TranscriptSegment>>("transcribe_clip");
}

StudioResult<json::Value> FakeStudioHost::apps(bool flag) {
  log_.record("apps", flag);
  return fallible<json::Value>("apps");
}

StudioResult<void> FakeStudioHost::restart() {
  log_.record("restart");
  return fallible<void>("restart");
}

boost::asio::awaitable<std::string> FakeStudioHost::open_projector(ProjectorReq request) {
  log_.record("open_projector", request);
  return infallible<std::string>("open_projector");
}

StudioResult<void> FakeStudioHost::close_projectors() {
  log_.record("close_projectors");
  return fallible<void>("close_projectors");
}

StudioResult<json::Value> FakeStudioHost::screens() {
  log_.record("screens");
  return fallible<json::Value>("screens");
}

StudioResult<json::Value> FakeStudioHost::library(std::string kind, LibraryRequest request) {
  log_.record("library", kind, request);
  return fallible<json::Value>("library");
}
}  // namespace qv::testkit
