#include "qv/core/settings/stream_info_check.hpp"

#include <algorithm>
#include <array>

#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::settings {

namespace {

constexpr std::size_t kMaxTitleChars = 140;
constexpr std::size_t kMaxTagChars = 25;
constexpr std::size_t kMaxTags = 10;
constexpr std::size_t kMaxDescriptionChars = 5000;

bool ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool ascii_iequal(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Each character mapped: controls become `control_as` (or go when it is empty), the rest copied.
template <class KeepControl>
std::string replace_controls(std::string_view text, std::string_view control_as, KeepControl keep) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar c = decode_char(text, i);
    if (is_control(c.value) && !keep(c.value))
      out.append(control_as);
    else
      out.append(text.substr(i, c.size));
    i += c.size;
  }
  return out;
}

bool only_letters_and_digits(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar c = decode_char(text, i);
    if (!c.valid || !is_alphanumeric(c.value)) return false;
    i += c.size;
  }
  return true;
}

bool is_category_id(std::string_view id) {
  return !id.empty() && id.size() <= 40 && std::ranges::all_of(id, [](char c) { return ascii_alnum(c) || c == '-'; });
}

bool is_media_id(std::string_view id) {
  return !id.empty() && id.size() <= 64 &&
         std::ranges::all_of(id, [](char c) { return ascii_alnum(c) || c == '-' || c == '_'; });
}

Result<std::string, std::string> check_title(std::string_view title) {
  const std::string spaced = replace_controls(title, " ", [](char32_t) { return false; });
  const std::string_view trimmed = trim_unicode_ws(spaced);
  if (trimmed.empty()) return fail(std::string("title: write a title, or leave it out to keep the current one."));
  if (char_count(trimmed) > kMaxTitleChars)
    return fail("title: " + std::to_string(kMaxTitleChars) + " characters at most (Twitch's limit).");
  return std::string(trimmed);
}

Result<Category, std::string> check_category(const Category& category) {
  Category out = category;
  out.name = std::string(trim_unicode_ws(category.name));
  const std::size_t chars = char_count(out.name);
  if (chars < 1 || chars > 100) return fail(std::string("category: pick a category (1 to 100 characters)."));
  for (const auto* id : {&out.ids.twitch, &out.ids.youtube, &out.ids.kick})
    if (*id && !is_category_id(**id)) return fail(std::string("category: that category id isn't one a platform gave."));
  return out;
}

Result<std::vector<std::string>, std::string> check_tags(const std::vector<std::string>& tags) {
  std::vector<std::string> kept;
  std::vector<std::string> folded;
  for (const std::string& raw : tags) {
    std::string_view tag = trim_unicode_ws(raw);
    while (!tag.empty() && tag.front() == '#') tag.remove_prefix(1);
    if (tag.empty()) continue;
    if (char_count(tag) > kMaxTagChars || !only_letters_and_digits(tag))
      return fail("tags: \"" + std::string(truncate_chars(tag, 40)) + "\" can only have letters and numbers, up to " +
                  std::to_string(kMaxTagChars) + " (no spaces).");
    std::string lower = to_lower(tag);
    if (std::ranges::find(folded, lower) != folded.end()) continue;
    folded.push_back(std::move(lower));
    kept.emplace_back(tag);
  }
  if (kept.size() > kMaxTags) return fail("tags: " + std::to_string(kMaxTags) + " tags at most.");
  return kept;
}

Result<std::string, std::string> check_language(std::string_view language) {
  std::string lower = to_lower(trim_unicode_ws(language));
  const bool two_letters = lower.size() == 2 && std::ranges::all_of(lower, [](char c) { return c >= 'a' && c <= 'z'; });
  if (lower != "other" && !two_letters) return fail(std::string("language: a two-letter code like en, hi or es."));
  return lower;
}

Result<std::string, std::string> check_description(std::string_view description) {
  const std::string kept = replace_controls(description, "", [](char32_t c) { return c == U'\n'; });
  const std::string_view trimmed = trim_unicode_ws(kept);
  if (char_count(trimmed) > kMaxDescriptionChars)
    return fail("description: " + std::to_string(kMaxDescriptionChars) + " characters at most (YouTube's limit).");
  if (trimmed.find_first_of("<>") != std::string_view::npos)
    return fail(std::string("description: YouTube doesn't allow < or > in a description."));
  return std::string(trimmed);
}

bool has_shared_member(const StreamInfo& info) {
  return info.title || info.category || info.tags || info.language || info.description || info.thumbnail;
}

}  // namespace

Result<StreamInfo, std::string> check_stream_info_fields(const StreamInfo& info) {
  StreamInfo out = info;
  if (info.title) out.title = QV_TRY(check_title(*info.title));
  if (info.category) out.category = QV_TRY(check_category(*info.category));
  if (info.tags) out.tags = QV_TRY(check_tags(*info.tags));
  if (info.language) out.language = QV_TRY(check_language(*info.language));
  if (info.description) out.description = QV_TRY(check_description(*info.description));
  if (info.thumbnail) {
    const std::string_view id = trim_unicode_ws(*info.thumbnail);
    if (!is_media_id(id)) return fail(std::string("thumbnail: pick a picture from your media library."));
    out.thumbnail = std::string(id);
  }
  return out;
}

Result<StreamInfo, std::string> check_stream_info_preset(const StreamInfo& info) {
  StreamInfo out = info;
  const std::array<std::pair<const char*, Box<StreamInfo>*>, 3> overrides{
      {{"twitch", &out.per.twitch}, {"youtube", &out.per.youtube}, {"kick", &out.per.kick}}};
  for (const auto& [name, slot] : overrides) {
    if (!*slot) continue;
    const std::string prefix = std::string("per.") + name;
    if (!(*slot)->per.empty())
      return fail(prefix + ": a platform's own fields can't have their own per-platform fields.");
    if (!has_shared_member(**slot)) {
      slot->reset();
      continue;
    }
    auto checked = check_stream_info_fields(**slot);
    if (!checked) return fail(prefix + "." + checked.error());
    **slot = std::move(*checked);
  }
  StreamInfo cleaned = QV_TRY(check_stream_info_fields(out));
  if (!has_shared_member(cleaned) && cleaned.per.empty())
    return fail(std::string("Fill in at least one of title, category, tags, language, description or thumbnail."));
  return cleaned;
}

Result<Preset, std::string> check_preset_save(const Preset& preset, const std::vector<Preset>& existing) {
  const std::string_view name = trim_unicode_ws(preset.name);
  const std::size_t chars = char_count(name);
  if (chars < 1 || chars > 60) return fail(std::string("name: give the preset a name of 1 to 60 characters."));
  for (const Preset& other : existing)
    if (other.id != preset.id && ascii_iequal(other.name, name))
      return fail("A preset called \"" + std::string(name) + "\" already exists.");
  Preset out = preset;
  out.name = std::string(name);
  out.info = QV_TRY(check_stream_info_preset(preset.info));
  return out;
}

}  // namespace qv::settings
