#include "qv/core/overlays/scene_control.hpp"

#include <algorithm>

#include "qv/core/overlays/field_checks.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/clean_name.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::overlays {
namespace {

Check bad(std::string message) { return fail(std::move(message)); }

Check check_game_scenes(const StudioScenes& s) {
  for (std::size_t i = 0; i < s.game_scenes.size(); ++i) {
    const show::GameScene& g = s.game_scenes[i];
    for (const auto& [member, value] : {std::pair{"app", &g.app}, std::pair{"scene", &g.scene}}) {
      const std::string_view t = trim_unicode_ws(*value);
      const std::size_t n = char_count(t);
      if (n < 1 || n > 100 || t.find_first_of("\r\n") != std::string_view::npos) {
        return bad("game_scenes." + std::to_string(i) + "." + member + ": 1 to 100 characters on one line.");
      }
    }
  }
  return {};
}

Check check_event_rules(const StudioScenes& s) {
  for (std::size_t i = 0; i < s.event_rules.size(); ++i) {
    const show::EventRule& r = s.event_rules[i];
    const std::string at = "event_rules." + std::to_string(i);
    if (r.scene.has_value() == r.source.has_value()) return bad(at + ": a scene or a source, one of them.");
    if (!is_clean_name(r.scene ? *r.scene : *r.source)) return bad(at + ": names are 1 to 100 characters.");
    if (r.seconds < 1 || r.seconds > 600) return bad(at + ".seconds: 1 to 600.");
    if (r.min > 1'000'000) return bad(at + ".min: 0 to 1000000.");
  }
  return {};
}

Check check_names(std::string_view member, const std::vector<std::string>& names) {
  if (std::all_of(names.begin(), names.end(), [](const std::string& n) { return is_clean_name(n); })) return {};
  return bad(std::string(member) + ": names are 1 to 100 characters.");
}

bool ascii_iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

Check check_studio_scenes(const StudioScenes& s) {
  if (s.chat_allowed.size() > 50) return bad("chat_allowed: 50 scenes at most.");
  if (s.game_scenes.size() > 20) return bad("game_scenes: 20 at most.");
  QV_TRY(check_game_scenes(s));
  if (s.event_rules.size() > 20) return bad("event_rules: 20 at most.");
  QV_TRY(check_event_rules(s));
  if (s.away_minutes > 60) return bad("away_minutes: 0 (off) to 60 minutes.");
  if (s.hotkeys.size() > 9) return bad("hotkeys: 9 at most (Alt+1 to Alt+9).");
  if (s.brb_mute.size() > 10) return bad("brb_mute: 10 inputs at most.");
  QV_TRY(check_names("chat_allowed", s.chat_allowed));
  QV_TRY(check_names("hotkeys", s.hotkeys));
  QV_TRY(check_names("brb_mute", s.brb_mute));
  if (!s.brb_scene && s.brb_on_ads) return bad("brb_scene: pick the BRB scene to switch to during ads.");
  if (!s.brb_scene && s.brb_when_black)
    return bad("brb_scene: pick the BRB scene to switch to when a camera goes black.");
  if (s.brb_scene && !is_clean_name(*s.brb_scene)) return bad("brb_scene: a scene name of 1 to 100 characters.");
  return {};
}

ChatSceneChoice resolve_chat_scene(const std::vector<std::string>& allowed, std::string_view text) {
  using Kind = ChatSceneChoice::Kind;
  const std::string_view query = trim_unicode_ws(text);
  if (query.empty()) {
    if (allowed.empty()) return {Kind::Reply, "No scenes allowed from chat yet: tick some in Scene control."};
    return {Kind::Reply, "Scenes: " + join(allowed) + "."};
  }
  for (const std::string& name : allowed) {
    if (ascii_iequal(name, query)) return {Kind::Scene, name};
  }
  const std::string lowered = to_lower(query);
  std::vector<std::string> candidates;
  for (const std::string& name : allowed) {
    if (to_lower(name).starts_with(lowered)) candidates.push_back(name);
  }
  if (candidates.size() == 1) return {Kind::Scene, candidates.front()};
  if (candidates.size() > 1) return {Kind::Reply, "Which one? " + join(candidates) + "."};
  return {Kind::Reply, quote_cut(query) + " isn't a scene mods can switch to."};
}

}  // namespace qv::overlays
