#include "qv/engine/methods/overlay_methods.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "qv/core/overlays/overlay_check.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/methods/overlay_rules.hpp"
#include "qv/store/media/overlay_writes.hpp"

namespace qv::engine {
namespace {

using designs::Overlay;

constexpr std::size_t kTokenLength = 32;
// The placeholder id of a record the store gives its real id.
constexpr std::string_view kNewOverlayId = "new";

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

Result<std::optional<Overlay>, StoreError> stored_overlay_by_token(store::Db& db, const std::string& token) {
  if (!is_overlay_token_shape(token)) return std::optional<Overlay>();
  return store::find_overlay_by_token(db, token);
}

Result<std::vector<std::string>, StoreError> overlay_names(store::Db& db) {
  return db.read_connection([](store::Connection& c) -> Result<std::vector<std::string>, StoreError> {
    auto rows = QV_TRY(c.query_rows("SELECT name FROM overlays ORDER BY created_at"));
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const auto& row : rows) names.push_back(QV_TRY(row.text(0)));
    return names;
  });
}

// Overlay names are not unique in the store: two creations at once may pick the same one.
Result<Overlay, StoreError> create_named_overlay(store::Db& db, Overlay overlay, const std::string& requested) {
  auto taken = QV_TRY(overlay_names(db));
  overlay.name = unique_overlay_name(taken, requested);
  return store::create_overlay(db, std::move(overlay));
}

bool has_label_widget(const Overlay& overlay) {
  return std::any_of(overlay.widgets.begin(), overlay.widgets.end(),
                     [](const designs::Widget& w) { return w.kind == designs::WidgetKind::Label; });
}

}  // namespace

bool is_overlay_token_shape(std::string_view token) {
  return token.size() == kTokenLength && std::all_of(token.begin(), token.end(), is_hex_digit);
}

OverlayMethods::OverlayMethods(Engine engine, std::shared_ptr<const DesignCatalog> catalog,
                               std::shared_ptr<OverlayPages> pages)
    : engine_(std::move(engine)), catalog_(std::move(catalog)), pages_(std::move(pages)) {}

boost::asio::awaitable<Result<Overlay, EngineError>> OverlayMethods::load_overlay(std::string id) const {
  auto read = [id = std::move(id)](store::Db& db) { return store::get_overlay(db, id); };
  co_return co_await engine_.with_db(std::move(read));
}

boost::asio::awaitable<Result<std::optional<Overlay>, EngineError>> OverlayMethods::overlay_by_token(
    std::string token) const {
  auto read = [token = std::move(token)](store::Db& db) { return stored_overlay_by_token(db, token); };
  co_return co_await engine_.with_db(std::move(read));
}

boost::asio::awaitable<Result<designs::OverlayView, EngineError>> OverlayMethods::update_overlay(
    Overlay overlay) const {
  if (auto problem = overlays::check_overlay(overlay)) {
    co_return fail(EngineError(EngineError::Invalid{problem->text()}));
  }
  auto stored = co_await load_overlay(overlay.id);
  if (!stored) co_return fail(std::move(stored.error()));
  if (auto refused = check_overlay_branding(*catalog_->designs(), *stored, overlay)) {
    co_return fail(EngineError(std::move(*refused)));
  }
  // The flag that came in counts for nothing: only an unchanged layout keeps following.
  if (overlay.design) overlay.design->follows = edit_keeps_following(*stored, overlay);

  auto write = [overlay = std::move(overlay)](store::Db& db) { return store::update_overlay(db, overlay); };
  auto saved = co_await engine_.with_db(std::move(write));
  if (!saved) co_return fail(std::move(saved.error()));

  designs::OverlayView view = overlay_view(*saved);
  co_await pages_->push_overlay_config(*saved);
  publish_label_state(*saved);
  co_return view;
}

boost::asio::awaitable<Result<designs::OverlayView, EngineError>> OverlayMethods::follow_design(
    std::optional<std::string> overlay_id, std::string name, designs::Design design, designs::Scene scene) const {
  SceneContent content = scene_content(design, scene);
  if (!overlay_id) {
    Overlay fresh = overlay_from_scene(scene, std::string(kNewOverlayId), std::move(content.link));
    fresh.widgets = std::move(content.widgets);
    auto create = [fresh = std::move(fresh), name = std::move(name)](store::Db& db) {
      return create_named_overlay(db, fresh, name);
    };
    auto created = co_await engine_.with_db(std::move(create));
    if (!created) co_return fail(std::move(created.error()));
    co_return overlay_view(*created);
  }

  auto stored = co_await load_overlay(std::move(*overlay_id));
  if (!stored) co_return fail(std::move(stored.error()));
  Overlay rebuilt = std::move(*stored);
  rebuilt.width = scene.width;
  rebuilt.height = scene.height;
  rebuilt.widgets = std::move(content.widgets);
  rebuilt.design = std::move(content.link);
  auto write = [rebuilt = std::move(rebuilt)](store::Db& db) { return store::update_overlay(db, rebuilt); };
  auto saved = co_await engine_.with_db(std::move(write));
  if (!saved) co_return fail(std::move(saved.error()));
  designs::OverlayView view = overlay_view(*saved);
  co_await pages_->push_overlay_config(*saved);
  co_return view;
}

designs::OverlayView OverlayMethods::overlay_view(const Overlay& overlay) const {
  return designs::OverlayView::of(overlay, engine_.base_url() + "/o/" + overlay.token + "/");
}

void OverlayMethods::publish_label_state(const Overlay& overlay) const {
  if (!has_label_widget(overlay)) return;
  StreamLabelValues values = pages_->build_stream_labels();
  json::Value data = json::Object{};
  data.set("labels", std::move(values.labels));
  data.set("label_trains", std::move(values.label_trains));
  const std::uint64_t seq = engine_.next_seq();
  engine_.publish(frame_state(target::Overlay{overlay.id}, seq, data));
}

}  // namespace qv::engine
