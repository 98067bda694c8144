#pragma once
// The engine's overlay methods: loading an overlay by id or by its page token, saving an
// edit (checks, the branding rule, the follow flag, then the updates its open pages get),
// and following a design (an overlay rebuilt from, or created from, a design's scene).
// No lock is taken: two edits of one overlay are each checked against the record each
// loaded, and the later write wins; the follow-design route holds the configuration lock
// around follow_design itself. Coroutines on the async runtime; each store step is one
// blocking job.
#include <boost/asio/awaitable.hpp>
#include <memory>
#include <optional>
#include <string>

#include "qv/core/designs/design.hpp"
#include "qv/core/designs/overlay.hpp"
#include "qv/core/designs/scene.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/methods/design_catalog.hpp"
#include "qv/engine/methods/overlay_pages.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

class OverlayMethods {
 public:
  // `pages` is never null.
  OverlayMethods(Engine engine, std::shared_ptr<const DesignCatalog> catalog, std::shared_ptr<OverlayPages> pages);

  // Every store error, the store's not-found "overlay" included, is EngineError::Store.
  [[nodiscard]] boost::asio::awaitable<Result<designs::Overlay, EngineError>> load_overlay(std::string id) const;
  // None when no overlay has the token; a token that isn't 32 hexadecimal digits is none
  // without a query. Stored tokens are lower case and compared exactly.
  [[nodiscard]] boost::asio::awaitable<Result<std::optional<designs::Overlay>, EngineError>> overlay_by_token(
      std::string token) const;
  // Saves the complete edited record (id, token and design link as stored). Refusals:
  // EngineError::Invalid with the overlay check's text, the load's error for a missing
  // overlay, the 409 "branding" answer. Once written it no longer fails: the pages get the
  // new configuration and, when a label widget is present, one label state frame.
  [[nodiscard]] boost::asio::awaitable<Result<designs::OverlayView, EngineError>> update_overlay(
      designs::Overlay overlay) const;
  // With an id: rebuilds that overlay from the scene (name, id and token kept) and pushes
  // the new configuration. Without: creates a new overlay from the scene, named from
  // `name`. Either way the link points at the design and scene and follows it. Neither the
  // branding rule nor a check before the store's own is applied.
  [[nodiscard]] boost::asio::awaitable<Result<designs::OverlayView, EngineError>> follow_design(
      std::optional<std::string> overlay_id, std::string name, designs::Design design, designs::Scene scene) const;

  // The record with its browser-source address: the local base address, "/o/", the
  // token and "/".
  [[nodiscard]] designs::OverlayView overlay_view(const designs::Overlay& overlay) const;

 private:
  void publish_label_state(const designs::Overlay& overlay) const;

  Engine engine_;
  std::shared_ptr<const DesignCatalog> catalog_;
  std::shared_ptr<OverlayPages> pages_;
};

// Exactly 32 ASCII hexadecimal digits, either case.
[[nodiscard]] bool is_overlay_token_shape(std::string_view token);

}  // namespace qv::engine
