#pragma once
// The chat counters: their definitions (replaced as a whole when the user edits them)
// and the values the engine last stored, with a change count. Any thread: definitions
// sit behind a reader-writer lock, values behind a mutex of their own.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/counter.hpp"

namespace qv::engine {

class CounterBook {
 public:
  void set_definitions(std::vector<bot::CounterDef> defs);
  [[nodiscard]] std::vector<bot::CounterDef> definitions() const;
  // The first enabled definition whose command equals the word, ASCII case ignored.
  [[nodiscard]] std::optional<bot::CounterDef> by_command(std::string_view word) const;
  [[nodiscard]] std::optional<bot::CounterDef> by_name(std::string_view name) const;

  void set_value(const std::string& name, std::int64_t value);
  void set_values(std::map<std::string, std::int64_t> values);
  [[nodiscard]] std::int64_t value(std::string_view name) const;  // 0 when unknown
  [[nodiscard]] std::map<std::string, std::int64_t> values() const;
  [[nodiscard]] std::uint64_t changes() const;

 private:
  mutable std::shared_mutex defs_mutex_;
  std::vector<bot::CounterDef> defs_;
  mutable std::mutex values_mutex_;
  std::map<std::string, std::int64_t, std::less<>> values_;
  std::uint64_t changes_ = 0;
};

}  // namespace qv::engine
