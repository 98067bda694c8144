#include "qv/log/filter.hpp"

#include <algorithm>
#include <cstdlib>

namespace qv::log {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x | 0x20) == (y | 0x20);
         });
}

// Some(level) for a level, Some(nullopt) for "off", nullopt when not a level name.
std::optional<std::optional<Level>> parse_level(std::string_view s) {
  struct Name {
    std::string_view text;
    std::optional<Level> level;
  };
  static constexpr Name kNames[] = {{"trace", Level::trace}, {"debug", Level::debug}, {"info", Level::info},
                                    {"warn", Level::warn},   {"error", Level::error}, {"off", std::nullopt}};
  for (const auto& n : kNames) {
    if (iequals(s, n.text)) return n.level;
  }
  return std::nullopt;
}

bool valid_target(std::string_view t) {
  if (t.empty()) return false;
  return std::all_of(t.begin(), t.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.';
  });
}

bool covers(std::string_view directive, std::string_view target) {
  if (target.size() < directive.size() || target.substr(0, directive.size()) != directive) return false;
  return target.size() == directive.size() || target.substr(directive.size(), 2) == "::";
}

bool level_passes(Level level, std::optional<Level> threshold) {
  return threshold.has_value() && level >= *threshold;
}

}  // namespace

// A repeated target keeps its last level.
void LogFilter::set(std::string_view target, std::optional<Level> level) {
  for (auto& d : directives_) {
    if (d.target == target) {
      d.level = level;
      return;
    }
  }
  directives_.push_back({std::string(target), level});
}

LogFilter LogFilter::default_filter() {
  LogFilter f;
  f.directives_ = {{std::string(kWindowTarget), Level::warn}, {std::string(kWebviewTarget), Level::warn}};
  return f;
}

std::optional<LogFilter> LogFilter::parse(std::string_view text) {
  LogFilter f;
  f.default_level_ = Level::error;
  bool any = false;
  while (true) {
    const auto comma = text.find(',');
    const std::string_view item = trim(text.substr(0, comma));
    if (!item.empty()) {
      any = true;
      const auto eq = item.find('=');
      if (eq == std::string_view::npos) {
        if (auto level = parse_level(item)) {
          f.default_level_ = *level;
        } else if (valid_target(item)) {
          f.set(item, Level::trace);
        } else {
          return std::nullopt;
        }
      } else {
        const std::string_view target = trim(item.substr(0, eq));
        const auto level = parse_level(trim(item.substr(eq + 1)));
        if (!valid_target(target) || !level) return std::nullopt;
        f.set(target, *level);
      }
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (!any) return std::nullopt;
  // The most specific directive wins.
  std::stable_sort(f.directives_.begin(), f.directives_.end(),
                   [](const Directive& a, const Directive& b) { return a.target.size() > b.target.size(); });
  return f;
}

LogFilter LogFilter::from_env() {
  const char* env = std::getenv(kFilterEnv);
  if (env == nullptr) return default_filter();
  auto parsed = parse(env);
  return parsed ? std::move(*parsed) : default_filter();
}

bool LogFilter::allows(Level level, std::string_view target) const {
  for (const auto& d : directives_) {
    if (covers(d.target, target)) return level_passes(level, d.level);
  }
  return level_passes(level, default_level_);
}

std::optional<Level> LogFilter::most_verbose() const {
  std::optional<Level> best = default_level_;
  for (const auto& d : directives_) {
    if (d.level && (!best || *d.level < *best)) best = d.level;
  }
  return best;
}

}  // namespace qv::log
