#include "qv/engine/host/studio_error.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "qv/errors/api_error.hpp"

namespace qv::engine {
namespace {

struct Expected {
  std::uint16_t status;
  std::string code;
  std::string message;
  std::string hint;  // empty for the invalid row, which has none
};

// The error as one comparable record; EngineError::Invalid reads as 400 invalid.
Expected seen(const EngineError& e) {
  if (const auto* invalid = std::get_if<EngineError::Invalid>(&e.kind)) {
    return {400, "invalid", invalid->message, ""};
  }
  const auto* api = std::get_if<EngineError::Api>(&e.kind);
  if (api == nullptr) return {0, "not an api error", e.text(), ""};
  return {api->error.status, std::string(api->error.code), api->error.message, api->error.hint.value_or("<none>")};
}

bool operator==(const Expected& a, const Expected& b) {
  return a.status == b.status && a.code == b.code && a.message == b.message && a.hint == b.hint;
}
void PrintTo(const Expected& e, std::ostream* os) {
  *os << e.status << " " << e.code << " \"" << e.message << "\" hint \"" << e.hint << "\"";
}

TEST(StudioError, ClassifiesFailureTextsByTheirWording) {
  const std::string sources = "Refresh the list of sources.";
  const std::string broken = "Pick another scene collection or start fresh in Quorvel.";
  const std::string too_large = "Split very large collections in OBS or Streamlabs, or start fresh.";
  const std::string failed = "Check the settings and try again.";
  struct Case {
    std::string text;
    Expected expected;
  };
  const std::vector<Case> cases = {
      // Only the exact text is the stopped Studio; a near miss is normalised and falls through.
      {"Start the Studio first.", {409, "studio_stopped", "Start the Studio first.", "Press Start in Studio, Go live."}},
      {"start the Studio first", {422, "studio_failed", "Start the Studio first.", failed}},
      {"name: 1 to 100 letters on one line.", {422, "studio_failed", "1 to 100 letters on one line.", failed}},
      {"", {422, "studio_failed", ".", failed}},
      {"There's no source called \"Cam\".", {404, "studio_no_source", "There's no source called \"Cam\".", sources}},
      {"\"Main\" has no item 7", {404, "studio_no_source", "\"Main\" has no item 7.", sources}},
      {"Main\" has no item 7", {422, "studio_failed", "Main\" has no item 7.", failed}},
      {"items in different groups can't be moved together", {400, "invalid", "Items in different groups can't be moved together.", ""}},
      {"There's no scene called \"X\".", {404, "studio_no_scene", "There's no scene called \"X\".", "Refresh the list of scenes."}},
      {"There's no filter called \"X\".", {404, "studio_no_filter", "There's no filter called \"X\".", "Refresh the list of filters."}},
      {"There's no transition called \"X\".", {404, "studio_no_transition", "There's no transition called \"X\".", "Refresh the list of transitions."}},
      {"There's already a transition called \"Fade\".", {409, "studio_name_taken", "There's already a transition called \"Fade\".", "Pick another transition name."}},
      {"At least one transition must remain.", {409, "studio_last_transition", "At least one transition must remain.", "Keep at least one transition in the collection."}},
      // A damaged scene collection file, told apart from other damaged documents.
      {"The scene collection \"A\" is damaged and can't be read.", {422, "studio_collection_broken", "The scene collection \"A\" is damaged and can't be read.", broken}},
      {"The profile is damaged and can't be read.", {422, "studio_collection_broken", "The profile is damaged and can't be read.", broken}},
      // An over-large import is caught before the name rows.
      {"There's already a scene collection called \"A\" and it is too large to import.", {413, "studio_collection_too_large", "There's already a scene collection called \"A\" and it is too large to import.", too_large}},
      {"There's already a scene collection called \"A\".", {409, "studio_name_taken", "There's already a scene collection called \"A\".", "Pick another name."}},
      {"There's already a profile called \"P\".", {409, "studio_name_taken", "There's already a profile called \"P\".", "Pick another name."}},
      {"That collection is in use now.", {409, "studio_in_use", "That collection is in use now.", "Switch to another one first."}},
      {"There's no scene collection with that id.", {404, "studio_no_such", "There's no scene collection with that id.", "Refresh the list."}},
      {"There's no profile with that id.", {404, "studio_no_such", "There's no profile with that id.", "Refresh the list."}},
      {"That scene collection isn't there any more.", {404, "studio_no_obs_collection", "That scene collection isn't there any more.", "Pick one from the list."}},
      {"OBS scene collections aren't on this computer.", {404, "studio_no_obs_collection", "OBS scene collections aren't on this computer.", "Pick one from the list."}},
      {"OBS has no such scene collection.", {404, "studio_no_obs_collection", "OBS has no such scene collection.", "Pick one from the list."}},
      {"The file's JSON is damaged.", {422, "studio_collection_broken", "The file's JSON is damaged.", broken}},
      {"That file isn't a Streamlabs export.", {422, "studio_collection_broken", "That file isn't a Streamlabs export.", broken}},
      {"The picture is too large to load.", {413, "studio_collection_too_large", "The picture is too large to load.", too_large}},
      {"There's already a source called \"Cam\".", {409, "studio_name_taken", "There's already a source called \"Cam\".", "Pick another name."}},
      {"\"Cam\" is taken: pick another name.", {409, "studio_name_taken", "\"Cam\" is taken: pick another name.", "Scenes and sources share one set of names."}},
      {"\"Cam\" already has a filter called \"Blur\".", {409, "studio_name_taken", "\"Cam\" already has a filter called \"Blur\".", "Each filter on a source needs its own name."}},
      {"Undo for this isn't here yet.", {422, "studio_not_supported", "Undo for this isn't here yet.", "Use Reload for now."}},
      {"The replay buffer is off.", {422, "studio_replay_off", "The replay buffer is off.", "Turn on Replay buffer in Studio, Go live (the menu beside Record)."}},
      {"That display isn't there.", {404, "studio_no_screen", "That display isn't there.", "Pick a display from the list again."}},
      {"That needs the Quorvel app on this computer.", {422, "studio_not_here", "That needs the Quorvel app on this computer.", "Do it in the Quorvel app on the computer it runs on (or type the file's path)."}},
      {"\"Cam\" isn't a web page source.", {400, "studio_not_web_page", "\"Cam\" isn't a web page source.", "Pick a Web page source."}},
      {"Stop streaming and recording first.", {409, "studio_busy", "Stop streaming and recording first.", "Stop the stream and the recording, then try again."}},
      {"A collection needs at least one scene.", {409, "studio_last_scene", "A collection needs at least one scene.", "Add another scene first."}},
      // Only the first letter is raised; the rest compares case-sensitively.
      {"there's no source called x", {404, "studio_no_source", "There's no source called x.", sources}},
      {"There's No source called x", {422, "studio_failed", "There's No source called x.", failed}},
      {"the encoder broke", {422, "studio_failed", "The encoder broke.", failed}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(seen(studio_error(c.text)), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace qv::engine
