#include "qv/store/stream_health_history.hpp"

#include <algorithm>
#include <tuple>

#include "qv/store/settings_rows.hpp"

namespace qv::store {
namespace {

using golive::StreamHealthRecord;

void sort_newest_first(StreamHealthHistory& list) {
  std::stable_sort(list.begin(), list.end(), [](const StreamHealthRecord& a, const StreamHealthRecord& b) {
    return std::tie(a.started_at, a.id) > std::tie(b.started_at, b.id);
  });
}

}  // namespace

Result<StreamHealthHistory, StoreError> load_stream_health(Db& db) {
  auto text = QV_TRY(read_setting(db, kStreamHealthHistoryKey));
  if (!text) return StreamHealthHistory{};
  auto list = json::read_text<StreamHealthHistory>(*text);
  if (!list) return fail(StoreError(list.error()));
  return std::move(*list);
}

Result<void, StoreError> save_stream_health(Db& db, const StreamHealthHistory& history) {
  return write_setting(db, kStreamHealthHistoryKey, history);
}

Result<void, StoreError> record_stream_health(Db& db, StreamHealthRecord record) {
  std::stable_sort(record.destinations.begin(), record.destinations.end(), [](const auto& a, const auto& b) {
    return std::tie(a.platform, a.target) < std::tie(b.platform, b.target);
  });
  auto list = QV_TRY(load_stream_health(db));
  auto same = std::find_if(list.begin(), list.end(), [&](const StreamHealthRecord& r) { return r.id == record.id; });
  if (same != list.end()) {
    *same = std::move(record);
  } else {
    list.push_back(std::move(record));
  }
  sort_newest_first(list);
  if (list.size() > kStreamHealthKept) list.resize(kStreamHealthKept);
  return save_stream_health(db, list);
}

Result<StreamHealthHistory, StoreError> recent_stream_health(Db& db, std::size_t limit) {
  auto list = QV_TRY(load_stream_health(db));
  sort_newest_first(list);
  list.resize(std::min({list.size(), limit, kStreamHealthKept}));
  return list;
}

Result<void, StoreError> mark_unclean_ends(Db& db) {
  auto list = QV_TRY(load_stream_health(db));
  bool any = false;
  for (auto& r : list) {
    if (!r.live) continue;
    golive::mark_unclean_end(r);
    any = true;
  }
  if (!any) return {};
  return save_stream_health(db, list);
}

}  // namespace qv::store
