#include "qv/engine/methods/import_staging.hpp"

#include <limits>
#include <utility>

#include "qv/random_token.hpp"
#include "qv/store/imports/tool_import_ops.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kExpiredCode = "preview_expired";
constexpr std::string_view kExpiredMessage = "That preview has expired or was replaced by a newer one.";
constexpr std::string_view kExpiredHint = "Run the preview again, then import.";

std::int64_t expiry_from(std::int64_t now_ms) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  return now_ms > kMax - ImportStaging::kPreviewLifetimeMs ? kMax : now_ms + ImportStaging::kPreviewLifetimeMs;
}

}  // namespace

ImportStaging::ImportStaging(Engine engine) : engine_(std::move(engine)) {}

boost::asio::awaitable<Result<diagnostics::ImportPreview, EngineError>> ImportStaging::preview_import(ImportPlan plan) {
  auto shared = std::make_shared<const ImportPlan>(std::move(plan));
  auto job = [shared](store::Db& db) { return store::preview_tool_import(db, *shared); };
  auto previewed = co_await engine_.with_db(std::move(job));
  if (!previewed) co_return fail(std::move(previewed.error()));

  PendingImport pending{new_id(), shared, expiry_from(qv::now_ms())};
  diagnostics::ImportPreview preview = std::move(*previewed);
  preview.preview_id = pending.id;
  preview.source = shared->source;
  preview.expires_at = pending.expires_at;
  {
    std::lock_guard lock(mutex_);
    slot_ = std::move(pending);
  }
  co_return preview;
}

Result<std::shared_ptr<const ImportPlan>, EngineError> ImportStaging::staged_plan(std::string_view preview_id,
                                                                                  std::int64_t now_ms) const {
  std::lock_guard lock(mutex_);
  if (!slot_ || slot_->id != preview_id || now_ms >= slot_->expires_at) {
    return fail(EngineError(
        EngineError::NotFoundDetail{kExpiredCode, std::string(kExpiredMessage), std::string(kExpiredHint)}));
  }
  return slot_->plan;
}

void ImportStaging::finish(std::string_view preview_id) {
  std::lock_guard lock(mutex_);
  if (slot_ && slot_->id == preview_id) slot_.reset();
}

}  // namespace qv::engine
