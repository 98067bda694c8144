#pragma once
// The one import preview that may be applied: previewing a parsed export runs the
// importer without writing and keeps its plan for 30 minutes under a fresh preview id;
// a newer preview replaces it. Any thread; the slot's lock is held only to swap the
// value, never across a wait. The Engine holds one of these.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/diagnostics/import_preview.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/store/imports/tool_import.hpp"

namespace qv::engine {

using ImportPlan = store::ToolImport;

struct PendingImport {
  std::string id;
  std::shared_ptr<const ImportPlan> plan;
  std::int64_t expires_at = 0;
};

class ImportStaging {
 public:
  static constexpr std::int64_t kPreviewLifetimeMs = 1'800'000;

  explicit ImportStaging(Engine engine);

  // The importer's counts with the new preview id, the plan's source and the expiry.
  // On failure the earlier preview stays applicable.
  [[nodiscard]] boost::asio::awaitable<Result<diagnostics::ImportPreview, EngineError>> preview_import(ImportPlan plan);

  // The staged plan while `preview_id` is the one in the slot and `now_ms` is before its
  // expiry; else 404 preview_expired.
  [[nodiscard]] Result<std::shared_ptr<const ImportPlan>, EngineError> staged_plan(std::string_view preview_id,
                                                                                   std::int64_t now_ms) const;
  // After a successful apply: empties the slot when it still holds that preview.
  void finish(std::string_view preview_id);

 private:
  Engine engine_;
  mutable std::mutex mutex_;
  std::optional<PendingImport> slot_;
};

}  // namespace qv::engine
