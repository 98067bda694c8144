#pragma once
// Captures records in memory for tests. Construct and read from the test thread; records
// from any thread are captured while the object lives.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qv/log.hpp"

namespace qv::log {

struct CapturedRecord {
  Level level = Level::info;
  std::string target;
  std::string message;
  // Values as they appear in a line, without quoting.
  std::vector<std::pair<std::string, std::string>> fields;

  [[nodiscard]] std::optional<std::string> field(std::string_view name) const;
};

class LogCapture {
 public:
  // Captures every record at `min_level` or above, whatever the installed filter says.
  explicit LogCapture(Level min_level = Level::trace);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<CapturedRecord> records() const;
  // Records whose message equals `message`.
  [[nodiscard]] std::vector<CapturedRecord> with_message(std::string_view message) const;
  void clear();

  struct Sink;  // the logger's side of a capture

 private:
  Sink* sink_;
};

}  // namespace qv::log
