#pragma once
// The studio's answers about sources: the sources of the collection, the filters of a
// source or item, files that sources name but that are missing, and VST plug-ins found
// by a scan. Only written, as values (keys sorted). Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::studio {

struct SourceView {
  std::string name;
  std::string kind;
  // Scenes that hold an item of this source.
  std::vector<std::string> scenes;
  // A capture source's "type" setting: what it captures.
  std::optional<std::uint32_t> capture;
};
QV_JSON_RECORD(SourceView,
    field("name", &Self::name),
    field("kind", &Self::kind),
    field("scenes", &Self::scenes),
    field("capture", &Self::capture, omit_if_none))

// Whose filter it is, in an item's filter list.
enum class FilterScope : std::uint8_t { Item, Source };
QV_JSON_ENUM(FilterScope, "item", "source")

struct FilterView {
  std::string name;
  std::string kind;
  bool enabled = true;
  // None in a source's own filter list.
  std::optional<FilterScope> scope;
};
QV_JSON_RECORD(FilterView,
    field("name", &Self::name),
    field("kind", &Self::kind),
    field("enabled", &Self::enabled),
    field("scope", &Self::scope, omit_if_none))

// A filter as the collection holds it, for building filter lists.
struct FilterEntry {
  std::string name;
  std::string kind;
  bool enabled = true;
  // Works on sound; such filters stay with the source.
  bool audio = false;
};

// A source's own list: no scope.
[[nodiscard]] std::vector<FilterView> source_filter_list(const std::vector<FilterEntry>& source);
// An item's list. With filters of its own (`own` set): those (scope "item"), then its
// source's sound filters (scope "source"); without: all of its source's filters.
[[nodiscard]] std::vector<FilterView> item_filter_list(const std::optional<std::vector<FilterEntry>>& own,
                                                       const std::vector<FilterEntry>& source);

// A file that a source, filter or transition names and that does not exist.
struct FileRef {
  // The source or filter whose setting names it; empty for a transition.
  std::string source;
  // For a filter's file: the source the filter sits on.
  std::optional<std::string> parent;
  std::string kind;
  // The settings key holding the path, e.g. "path".
  std::string key;
  // The setting's short name for the user, e.g. "Video".
  std::string label;
  std::string path;
};
QV_JSON_RECORD(FileRef,
    field("source", &Self::source),
    field("parent", &Self::parent),
    field("kind", &Self::kind),
    field("key", &Self::key),
    field("label", &Self::label),
    field("path", &Self::path))

// A plug-in is known by its path and class id together.
struct VstPluginInfo {
  std::string path;
  std::string cid;
  std::string name;
  std::string vendor;
  // The category text the scan reports.
  std::string kinds;
};
QV_JSON_RECORD(VstPluginInfo,
    field("path", &Self::path),
    field("cid", &Self::cid),
    field("name", &Self::name),
    field("vendor", &Self::vendor),
    field("kinds", &Self::kinds))

}  // namespace qv::studio
