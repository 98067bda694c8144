#pragma once
// One undo snapshot row as the Community Store writes and reads it. Plain value; any thread.
#include <cstdint>
#include <string>

#include "qv/core/community/store_undo.hpp"

namespace qv::store {

struct StoreUndoEntry {
  std::string token;  // chosen by the caller; the row's key
  std::string action;
  std::string item_id;
  std::string item_title;
  community::StoreUndoSnapshot snapshot;
  std::int64_t created_at = 0;

  [[nodiscard]] community::StoreUndoSummary summary() const { return {token, action, item_id, item_title, created_at}; }
  friend bool operator==(const StoreUndoEntry&, const StoreUndoEntry&) = default;
};

}  // namespace qv::store
