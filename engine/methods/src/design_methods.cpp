#include "qv/engine/methods/design_methods.hpp"

#include <utility>
#include <variant>

#include "qv/engine/features/active_alert_design.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engine {
namespace {

constexpr std::size_t kDesignNameChars = 40;
constexpr std::string_view kDesign = "design";

boost::asio::awaitable<Result<designs::Design, EngineError>> find_design(Engine engine,
                                                                         std::shared_ptr<const DesignCatalog> catalog,
                                                                         std::string id) {
  if (auto builtin = catalog->find_design(id)) co_return std::move(*builtin);
  if (id.starts_with(kBuiltinDesignPrefix)) co_return fail(EngineError(EngineError::NotFound{std::string(kDesign)}));
  auto read = [id = std::move(id)](store::Db& db) { return store::load_design(db, id); };
  auto stored = co_await engine.with_db(std::move(read));
  if (stored) co_return std::move(*stored);
  const auto* store_error = std::get_if<EngineError::Store>(&stored.error().kind);
  if (store_error != nullptr && std::holds_alternative<StoreError::NotFound>(store_error->error.kind)) {
    co_return fail(EngineError(EngineError::NotFound{std::string(kDesign)}));
  }
  co_return fail(std::move(stored.error()));
}

// The lookup of the loaded-copy refresh: a design that is gone is no design.
boost::asio::awaitable<Result<std::optional<designs::Design>, EngineError>> find_optional_design(
    Engine engine, std::shared_ptr<const DesignCatalog> catalog, std::string id) {
  auto found = co_await find_design(std::move(engine), std::move(catalog), std::move(id));
  if (found) co_return std::optional<designs::Design>(std::move(*found));
  if (std::holds_alternative<EngineError::NotFound>(found.error().kind)) co_return std::optional<designs::Design>();
  co_return fail(std::move(found.error()));
}

}  // namespace

std::string not_an_alert_design_message(const designs::Design& design) {
  const std::string_view kind = json::enum_of<designs::DesignKind>.name_of(design.kind());
  return "design_id: \"" + std::string(truncate_chars(design.name, kDesignNameChars)) + "\" is a " + std::string(kind) +
         " design; pick an alert design.";
}

DesignMethods::DesignMethods(Engine engine, std::shared_ptr<const DesignCatalog> catalog)
    : engine_(std::move(engine)), catalog_(std::move(catalog)) {}

boost::asio::awaitable<Result<designs::Design, EngineError>> DesignMethods::get_design(std::string id) const {
  co_return co_await find_design(engine_, catalog_, std::move(id));
}

boost::asio::awaitable<Result<std::optional<std::string>, EngineError>> DesignMethods::active_alert_design() const {
  auto read = [](store::Db& db) { return store::alert_design(db); };
  co_return co_await engine_.with_db(std::move(read));
}

boost::asio::awaitable<Result<std::optional<std::string>, EngineError>> DesignMethods::set_active_alert_design(
    std::optional<std::string> id) const {
  if (id) {
    auto design = co_await get_design(*id);
    if (!design) co_return fail(std::move(design.error()));
    if (design->kind() != designs::DesignKind::Alert) {
      co_return fail(EngineError(EngineError::Invalid{not_an_alert_design_message(*design)}));
    }
  }
  auto write = [id](store::Db& db) { return store::set_alert_design(db, id); };
  auto written = co_await engine_.with_db(std::move(write));
  if (!written) co_return fail(std::move(written.error()));
  co_await reload_active_alert_design();
  co_return id;
}

boost::asio::awaitable<void> DesignMethods::reload_active_alert_design() const {
  Engine engine = engine_;
  std::shared_ptr<const DesignCatalog> catalog = catalog_;
  DesignLookup lookup = [engine, catalog](std::string id) {
    return find_optional_design(engine, catalog, std::move(id));
  };
  auto install = [engine](std::optional<designs::Design> design) {
    engine.write_pipeline_state()->active_alert_design = std::move(design);
  };
  co_await ensure_active_alert_design(engine.db(), std::move(lookup), std::move(install));
}

}  // namespace qv::engine
