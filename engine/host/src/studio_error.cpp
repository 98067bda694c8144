#include "qv/engine/host/studio_error.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "qv/errors/api_error.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kStopped = "Start the Studio first.";
constexpr std::string_view kNotHere = "That needs the Quorvel app on this computer.";

bool starts(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
bool has_any(std::string_view text, std::initializer_list<std::string_view> parts) {
  for (auto part : parts) {
    if (has(text, part)) return true;
  }
  return false;
}

std::string normalise(std::string text) {
  constexpr std::string_view kNamePrefix = "name: ";
  if (starts(text, kNamePrefix)) text.erase(0, kNamePrefix.size());
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  if (!text.ends_with('.')) text.push_back('.');
  return text;
}

struct Row {
  std::uint16_t status;
  std::string_view code;
  std::string_view hint;  // empty: the invalid row, which has none
};

// The first row whose test holds; the order tells related wordings apart.
Row classify(std::string_view t) {
  constexpr std::string_view kSources = "Refresh the list of sources.";
  constexpr std::string_view kBroken = "Pick another scene collection or start fresh in Quorvel.";
  constexpr std::string_view kTooLarge = "Split very large collections in OBS or Streamlabs, or start fresh.";
  constexpr std::string_view kAnotherName = "Pick another name.";

  if (starts(t, "There's no source")) return {404, "studio_no_source", kSources};
  if (starts(t, "\"") && has(t, "\" has no item ")) return {404, "studio_no_source", kSources};
  if (has(t, "can't be moved together")) return {400, "invalid", {}};
  if (starts(t, "There's no scene called")) return {404, "studio_no_scene", "Refresh the list of scenes."};
  if (starts(t, "There's no filter called")) return {404, "studio_no_filter", "Refresh the list of filters."};
  if (starts(t, "There's no transition called")) {
    return {404, "studio_no_transition", "Refresh the list of transitions."};
  }
  if (has(t, "already a transition called")) return {409, "studio_name_taken", "Pick another transition name."};
  if (starts(t, "At least one transition must remain")) {
    return {409, "studio_last_transition", "Keep at least one transition in the collection."};
  }
  if (has(t, "is damaged and can't be read") && has(t, "scene collection")) {
    return {422, "studio_collection_broken", kBroken};
  }
  if (has(t, "is too large to import")) return {413, "studio_collection_too_large", kTooLarge};
  if (has(t, "already a scene collection called")) return {409, "studio_name_taken", kAnotherName};
  if (has(t, "already a profile called")) return {409, "studio_name_taken", kAnotherName};
  if (has(t, "in use now")) return {409, "studio_in_use", "Switch to another one first."};
  if (has_any(t, {"There's no scene collection", "There's no profile"})) {
    return {404, "studio_no_such", "Refresh the list."};
  }
  if ((has(t, "scene collection") && has(t, "isn't there any more")) ||
      has_any(t, {"scene collections aren't on this computer", "has no such scene collection"})) {
    return {404, "studio_no_obs_collection", "Pick one from the list."};
  }
  if (has_any(t, {"JSON is damaged", "is damaged and can't be read", "didn't read", "isn't an OBS",
                  "isn't a Streamlabs"})) {
    return {422, "studio_collection_broken", kBroken};
  }
  if (has(t, "too large to")) return {413, "studio_collection_too_large", kTooLarge};
  if (has_any(t, {"already a source", "already a filter"})) return {409, "studio_name_taken", kAnotherName};
  if (has(t, "is taken: pick another name")) {
    return {409, "studio_name_taken", "Scenes and sources share one set of names."};
  }
  if (has(t, "already has a filter called")) {
    return {409, "studio_name_taken", "Each filter on a source needs its own name."};
  }
  if (has(t, "isn't here yet")) return {422, "studio_not_supported", "Use Reload for now."};
  if (starts(t, "The replay buffer is off")) {
    return {422, "studio_replay_off", "Turn on Replay buffer in Studio, Go live (the menu beside Record)."};
  }
  if (has(t, "display isn't there")) return {404, "studio_no_screen", "Pick a display from the list again."};
  if (t == kNotHere) {
    return {422, "studio_not_here",
            "Do it in the Quorvel app on the computer it runs on (or type the file's path)."};
  }
  if (has(t, "isn't a web page")) return {400, "studio_not_web_page", "Pick a Web page source."};
  if (has(t, "Stop streaming and recording")) {
    return {409, "studio_busy", "Stop the stream and the recording, then try again."};
  }
  if (has(t, "at least one scene")) return {409, "studio_last_scene", "Add another scene first."};
  return {422, "studio_failed", "Check the settings and try again."};
}

}  // namespace

EngineError studio_error(std::string text) {
  if (text == kStopped) {
    return ApiError::with_hint(409, "studio_stopped", std::move(text), "Press Start in Studio, Go live.");
  }
  std::string message = normalise(std::move(text));
  const Row row = classify(message);
  if (row.hint.empty()) return EngineError::Invalid{std::move(message)};
  return ApiError::with_hint(row.status, row.code, std::move(message), row.hint);
}

}  // namespace qv::engine
