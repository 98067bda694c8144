#pragma once
// The methods test engine plus a built-in catalogue, recording overlay pages, and small
// builders of designs, scenes, widgets and stored overlays.
#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "methods_fixture.hpp"
#include "qv/core/designs/design.hpp"
#include "qv/core/overlays/overlay_lookups.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/methods/design_catalog.hpp"
#include "qv/engine/methods/design_methods.hpp"
#include "qv/engine/methods/overlay_methods.hpp"
#include "qv/engine/methods/overlay_pages.hpp"
#include "qv/json/parse.hpp"
#include "qv/store/media/overlay_writes.hpp"

namespace qv::engine::test {

// Sends a bare "config" frame to the overlay, like the real push, and keeps what it got.
class RecordingPages : public OverlayPages {
 public:
  explicit RecordingPages(Engine engine) : engine_(std::move(engine)) {}

  boost::asio::awaitable<void> push_overlay_config(designs::Overlay overlay) override {
    const std::uint64_t seq = engine_.next_seq();
    engine_.publish(LiveFrame{target::Overlay{overlay.id}, frame(seq, "config", json::Value(overlay.id)), seq});
    std::lock_guard lock(mutex_);
    pushed_.push_back(std::move(overlay));
    co_return;
  }
  StreamLabelValues build_stream_labels() override {
    return {json::Value(json::Array{json::Value("latest")}), json::Value(json::Array{})};
  }
  [[nodiscard]] std::vector<designs::Overlay> pushed() const {
    std::lock_guard lock(mutex_);
    return pushed_;
  }

 private:
  Engine engine_;
  mutable std::mutex mutex_;
  std::vector<designs::Overlay> pushed_;
};

inline json::Value js(std::string_view text) { return json::parse(text).value(); }

inline designs::Widget widget(std::string id, designs::WidgetKind kind, std::string_view config = "{}",
                              bool hidden = false) {
  auto w = overlays::make_widget(std::move(id), kind, 10, 10, 100, 50, js(config));
  w.hidden = hidden;
  return w;
}
inline designs::Widget brand_layer(std::string id, bool hidden = false) {
  return widget(std::move(id), designs::WidgetKind::Layer, R"({"type":"brand"})", hidden);
}
inline designs::Widget label(std::string id) {
  return widget(std::move(id), designs::WidgetKind::Label, R"({"source":"latest_sub"})");
}

inline designs::Design design(std::string id, std::string name, designs::DesignContent content, bool branded = false) {
  designs::Design d;
  d.schema = 1;
  d.id = std::move(id);
  d.name = std::move(name);
  d.branded = branded;
  d.content = std::move(content);
  return d;
}
inline designs::Scene scene(std::string key, std::int32_t w, std::int32_t h, std::vector<designs::Widget> layers) {
  return designs::Scene{std::move(key), "Scene " + key, w, h, std::nullopt, std::move(layers)};
}

class DesignsTest : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    engine_->set_base_url("http://127.0.0.1:47820/");
    catalog_ = std::make_shared<DesignCatalog>();
    pages_ = std::make_shared<RecordingPages>(*engine_);
    designs_ = std::make_unique<DesignMethods>(*engine_, catalog_);
    overlays_ = std::make_unique<OverlayMethods>(*engine_, catalog_, pages_);
  }

  void store_design(const designs::Design& d) {
    auto r = engine_->db()->write_transaction([&](store::Connection& c) -> Result<void, StoreError> {
      QV_TRY(
          c.execute("INSERT INTO designs(id, kind, name, data, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, 0, 0)",
                    {d.id, std::string(json::enum_of<designs::DesignKind>.name_of(d.kind())), d.name, d.serialize()}));
      return {};
    });
    ASSERT_TRUE(r) << r.error().text();
  }

  designs::Overlay create_overlay(std::string name, std::vector<designs::Widget> widgets,
                                  std::optional<designs::DesignRef> link = std::nullopt) {
    designs::Overlay o;
    o.name = std::move(name);
    o.width = 1920;
    o.height = 1080;
    o.widgets = std::move(widgets);
    o.design = std::move(link);
    auto created = store::create_overlay(*engine_->db(), std::move(o));
    EXPECT_TRUE(created) << created.error().text();
    return created.value_or(designs::Overlay{});
  }
  designs::Overlay stored_overlay(const std::string& id) {
    auto o = store::get_overlay(*engine_->db(), id);
    EXPECT_TRUE(o) << o.error().text();
    return o.value_or(designs::Overlay{});
  }

  std::shared_ptr<DesignCatalog> catalog_;
  std::shared_ptr<RecordingPages> pages_;
  std::unique_ptr<DesignMethods> designs_;
  std::unique_ptr<OverlayMethods> overlays_;
};

}  // namespace qv::engine::test
