#pragma once
// The log filter: "level,target=level,…" directives. Immutable after parsing; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/log.hpp"

namespace qv::log {

// Targets of the desktop window and webview layers, held at warn by default.
inline constexpr std::string_view kWindowTarget = "quorvel::window";
inline constexpr std::string_view kWebviewTarget = "quorvel::webview";
// The environment variable the filter is read from.
inline constexpr const char* kFilterEnv = "QUORVEL_LOG";

class LogFilter {
 public:
  // info for everything, the window and webview layers at warn.
  [[nodiscard]] static LogFilter default_filter();

  // Parses comma-separated directives: a bare level sets the default, `target=level`
  // sets a target and everything under it (`a::b` covers `a::b` and `a::b::c`, not
  // `a::bc`), a bare target enables all its levels. Levels are trace, debug, info, warn,
  // error and off, in any case. Without a bare level the default is error. None when any
  // directive is malformed or nothing is given.
  [[nodiscard]] static std::optional<LogFilter> parse(std::string_view text);

  // The filter from QUORVEL_LOG when set and valid, else the default.
  [[nodiscard]] static LogFilter from_env();

  [[nodiscard]] bool allows(Level level, std::string_view target) const;
  // The most verbose level any directive lets through; none when everything is off.
  [[nodiscard]] std::optional<Level> most_verbose() const;

 private:
  struct Directive {
    std::string target;           // empty for the default
    std::optional<Level> level;   // none = off
  };
  void set(std::string_view target, std::optional<Level> level);

  std::optional<Level> default_level_ = Level::info;
  std::vector<Directive> directives_;  // longest target first
};

}  // namespace qv::log
