#pragma once
// Small JSON bodies the API routes read through the JSON body extractor. Members that a
// body doesn't name are ignored unless it says otherwise. Plain values; any thread.
#include <optional>
#include <string>

#include "qv/core/studio/item_target.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::server {

struct IdBody {
  std::string id;
};
QV_JSON_RECORD(IdBody, field("id", &Self::id))

// The go-live switches: `on` and nothing else.
struct GoLiveOnBody {
  bool on = false;
};
QV_JSON_RECORD_NAMED(GoLiveOnBody, "OnBody", ::qv::json::RefuseUnknownTag{}, field("on", &Self::on))

// The Studio switches.
struct OnBody {
  bool on = false;
};
QV_JSON_RECORD(OnBody, field("on", &Self::on))

struct BrbBody {
  bool on = false;
};
QV_JSON_RECORD(BrbBody, field("on", &Self::on))

// `settings` is required; null is a value like any other.
struct SettingsBody {
  json::Value settings;
};
QV_JSON_RECORD(SettingsBody, field("settings", &Self::settings))

struct ClipFiltersBody {
  std::string name;
  std::optional<studio::ItemTarget> item;
};
QV_JSON_RECORD(ClipFiltersBody, field("name", &Self::name), field("item", &Self::item))

struct FromBody {
  std::string from;
  std::optional<studio::ItemTarget> from_item;
};
QV_JSON_RECORD(FromBody, field("from", &Self::from, defaulted), field("from_item", &Self::from_item))

struct NameBody {
  std::string name;
  bool vertical = false;
};
QV_JSON_RECORD(NameBody, field("name", &Self::name), field("vertical", &Self::vertical, defaulted))

struct QuoteBody {
  std::string text;
};
QV_JSON_RECORD(QuoteBody, field("text", &Self::text))

struct SceneBody {
  std::string scene;
};
QV_JSON_RECORD(SceneBody, field("scene", &Self::scene))

}  // namespace qv::server
