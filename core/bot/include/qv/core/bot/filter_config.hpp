#pragma once
// The chat filters' settings (settings row `filter`): six rules, each naming what it does
// to a caught message, and three plain settings. A default-built FilterConfig is the
// settings in force when no row is stored. Plain data.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/core/events/roles.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

enum class FilterAction { Delete, Timeout, Ban, Hold };
QV_JSON_ENUM(FilterAction, "delete", "timeout", "ban", "hold")

struct WordRule {
  bool enabled = true;
  std::vector<std::string> list;
  bool lookalikes = true;  // also catch 0 for o and the like
  FilterAction action = FilterAction::Delete;
  friend bool operator==(const WordRule&, const WordRule&) = default;
};
QV_JSON_RECORD(WordRule,
               field("enabled", &Self::enabled),
               field("list", &Self::list),
               field("lookalikes", &Self::lookalikes),
               field("action", &Self::action))

struct LinkRule {
  bool enabled = true;
  RoleFlags allow_roles = roles::BROADCASTER | roles::MODERATOR | roles::VIP | roles::SUBSCRIBER;
  std::vector<std::string> allow_domains = {"clips.twitch.tv", "youtube.com", "youtu.be"};
  FilterAction action = FilterAction::Delete;
  bool hold_first_time = true;
  friend bool operator==(const LinkRule&, const LinkRule&) = default;
};
QV_JSON_RECORD(LinkRule,
               field("enabled", &Self::enabled),
               field("allow_roles", &Self::allow_roles),
               field("allow_domains", &Self::allow_domains),
               field("action", &Self::action),
               field("hold_first_time", &Self::hold_first_time, defaults_to(true)))

struct CapsRule {
  bool enabled = true;
  std::uint64_t min_length = 15;
  std::uint8_t max_percent = 80;
  FilterAction action = FilterAction::Delete;
  friend bool operator==(const CapsRule&, const CapsRule&) = default;
};
QV_JSON_RECORD(CapsRule,
               field("enabled", &Self::enabled),
               field("min_length", &Self::min_length),
               field("max_percent", &Self::max_percent),
               field("action", &Self::action))

struct EmoteRule {
  bool enabled = false;
  std::uint64_t max = 15;
  FilterAction action = FilterAction::Delete;
  friend bool operator==(const EmoteRule&, const EmoteRule&) = default;
};
QV_JSON_RECORD(EmoteRule, field("enabled", &Self::enabled), field("max", &Self::max), field("action", &Self::action))

struct SymbolRule {
  bool enabled = false;
  std::uint8_t max_percent = 50;
  FilterAction action = FilterAction::Delete;
  friend bool operator==(const SymbolRule&, const SymbolRule&) = default;
};
QV_JSON_RECORD(SymbolRule,
               field("enabled", &Self::enabled),
               field("max_percent", &Self::max_percent),
               field("action", &Self::action))

struct SolicitationRule {
  bool enabled = true;
  FilterAction action = FilterAction::Delete;
  friend bool operator==(const SolicitationRule&, const SolicitationRule&) = default;
};
QV_JSON_RECORD(SolicitationRule, field("enabled", &Self::enabled), field("action", &Self::action))

struct FilterConfig {
  WordRule words;
  LinkRule links;
  CapsRule caps;
  EmoteRule emotes;
  SymbolRule symbols;
  SolicitationRule solicitation;
  std::uint32_t timeout_seconds = 600;
  RoleFlags exempt_roles = roles::BROADCASTER | roles::MODERATOR;
  std::uint64_t max_length = 500;  // 0: no length check

  friend bool operator==(const FilterConfig&, const FilterConfig&) = default;
};
QV_JSON_RECORD(FilterConfig,
               field("words", &Self::words),
               field("links", &Self::links),
               field("caps", &Self::caps),
               field("emotes", &Self::emotes),
               field("symbols", &Self::symbols),
               field("solicitation", &Self::solicitation),
               field("timeout_seconds", &Self::timeout_seconds),
               field("exempt_roles", &Self::exempt_roles),
               field("max_length", &Self::max_length, defaulted))

}  // namespace qv::bot
