#pragma once
// Why a task or blocking job gave no result: it threw (a bug; "panicked") or it never
// ran to its end ("cancelled"). Callers log or show `text()`, which names the task.
#include <cstdint>
#include <string>

namespace qv::rt {

struct JoinError {
  enum class Kind : std::uint8_t { panicked, cancelled };

  Kind kind = Kind::cancelled;
  std::uint64_t task_id = 0;
  // What the task threw; empty for a cancelled task.
  std::string message;

  [[nodiscard]] static JoinError panicked(std::uint64_t task_id, std::string message);
  [[nodiscard]] static JoinError cancelled(std::uint64_t task_id);

  [[nodiscard]] bool is_panic() const { return kind == Kind::panicked; }
  [[nodiscard]] bool is_cancelled() const { return kind == Kind::cancelled; }

  // "task 7 panicked with message boom" or "task 7 was cancelled".
  [[nodiscard]] std::string text() const;

  friend bool operator==(const JoinError&, const JoinError&) = default;
};

// A fresh task id, unique in the process; ids start at 1.
[[nodiscard]] std::uint64_t next_task_id();

}  // namespace qv::rt
