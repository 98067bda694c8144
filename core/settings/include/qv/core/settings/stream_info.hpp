#pragma once
// The stream information set on the platforms (title, category, tags, language,
// description, thumbnail) with each platform's own overrides, and the category it names.
// Every field is optional: an absent one leaves the platform's current value alone.
// Plain values; any thread, one writer at a time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/settings/box.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace qv::settings {

// A category's identifier on each platform that has one.
struct CategoryIds {
  std::optional<std::string> twitch;
  std::optional<std::string> youtube;
  std::optional<std::string> kick;

  friend bool operator==(const CategoryIds&, const CategoryIds&) = default;
};
QV_JSON_RECORD(CategoryIds,
    field("twitch", &Self::twitch, defaulted, omit_if_none),
    field("youtube", &Self::youtube, defaulted, omit_if_none),
    field("kick", &Self::kick, defaulted, omit_if_none))

struct Category {
  std::string name;
  CategoryIds ids;

  friend bool operator==(const Category&, const Category&) = default;
};
QV_JSON_RECORD(Category,
    field("name", &Self::name),
    field("ids", &Self::ids, defaulted))

struct StreamInfo;

// The fields Twitch, YouTube or Kick get instead of the shared ones; each override is
// a whole StreamInfo. Refuses keys other than the three platforms.
struct PerPlatform {
  Box<StreamInfo> twitch;
  Box<StreamInfo> youtube;
  Box<StreamInfo> kick;

  [[nodiscard]] bool empty() const { return !twitch && !youtube && !kick; }
  // The override for p, or null for a platform without overrides.
  [[nodiscard]] const StreamInfo* find(Platform p) const;

  friend bool operator==(const PerPlatform&, const PerPlatform&) = default;
};
QV_JSON_STRICT_RECORD(PerPlatform,
    field("twitch", &Self::twitch, defaulted, omit_if_none),
    field("youtube", &Self::youtube, defaulted, omit_if_none),
    field("kick", &Self::kick, defaulted, omit_if_none))

struct StreamInfo {
  std::optional<std::string> title;
  std::optional<Category> category;
  std::optional<std::vector<std::string>> tags;
  std::optional<std::string> language;
  std::optional<std::string> description;
  std::optional<std::string> thumbnail;
  PerPlatform per;

  // What platform p gets: each field its override sets replaces the shared one whole;
  // the result has no overrides (an override's own `per` is never consulted).
  [[nodiscard]] StreamInfo for_platform(Platform p) const;
  // The names of the set fields, in the order "title", "category", "tags", "language",
  // "description", "thumbnail".
  [[nodiscard]] std::vector<std::string> field_names() const;
  // The same list under the name the preset checks use.
  [[nodiscard]] std::vector<std::string> present_members() const { return field_names(); }

  // Compact text appended to out; the value form has the same keys, sorted.
  void serialize(std::string& out) const;
  [[nodiscard]] json::Value to_value() const;

  friend bool operator==(const StreamInfo&, const StreamInfo&) = default;
};
QV_JSON_RECORD(StreamInfo,
    field("title", &Self::title, defaulted),
    field("category", &Self::category, defaulted),
    field("tags", &Self::tags, defaulted),
    field("language", &Self::language, defaulted),
    field("description", &Self::description, defaulted, omit_if_none),
    field("thumbnail", &Self::thumbnail, defaulted, omit_if_none),
    field("per", &Self::per, defaulted, omit_if_empty))

}  // namespace qv::settings
