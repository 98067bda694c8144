#include "qv/engine/methods/import_staging.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "methods_fixture.hpp"

namespace qv::engine::test {
namespace {

ImportPlan tips_plan(diagnostics::ImportSource source) {
  ImportPlan plan;
  plan.source = source;
  plan.kinds = {store::ImportKind::Tips};
  plan.tips.push_back({"t-1", "fan", "USD", "paypal", std::nullopt, 1'000, 500});
  plan.tips.push_back({"t-2", "fan", "USD", "paypal", std::string("hi"), 2'000, 700});
  return plan;
}

bool refused_as_expired(const Result<std::shared_ptr<const ImportPlan>, EngineError>& r) {
  if (r) return false;
  const auto* missing = std::get_if<EngineError::Missing>(&r.error().kind);
  return missing && missing->code == "preview_expired" &&
         missing->message == "That preview has expired or was replaced by a newer one." &&
         missing->hint == "Run the preview again, then import.";
}

class ImportStagingTest : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    staging_ = std::make_unique<ImportStaging>(*engine_);
  }
  diagnostics::ImportPreview preview(ImportPlan plan) {
    auto made = run(staging_->preview_import(std::move(plan)));
    EXPECT_TRUE(made) << made.error().text();
    return made ? *made : diagnostics::ImportPreview{};
  }
  std::unique_ptr<ImportStaging> staging_;
};

TEST_F(ImportStagingTest, OnlyTheNewestPreviewWithinItsLifetimeApplies) {
  const auto first = preview(tips_plan(diagnostics::ImportSource::StreamElements));
  EXPECT_EQ(first.preview_id.size(), 32u);
  EXPECT_EQ(first.source, diagnostics::ImportSource::StreamElements);
  const auto second = preview(tips_plan(diagnostics::ImportSource::Streamlabs));
  EXPECT_EQ(second.source, diagnostics::ImportSource::Streamlabs);
  EXPECT_NE(first.preview_id, second.preview_id);
  EXPECT_GE(second.expires_at, first.expires_at);

  EXPECT_TRUE(refused_as_expired(staging_->staged_plan(first.preview_id, first.expires_at - 10)));
  auto plan = staging_->staged_plan(second.preview_id, second.expires_at - 1);
  ASSERT_TRUE(plan);
  EXPECT_EQ((*plan)->source, diagnostics::ImportSource::Streamlabs);
  EXPECT_TRUE(refused_as_expired(staging_->staged_plan(second.preview_id, second.expires_at)));

  staging_->finish(first.preview_id);  // not the staged one: nothing changes
  EXPECT_TRUE(staging_->staged_plan(second.preview_id, second.expires_at - 1));
  staging_->finish(second.preview_id);
  EXPECT_TRUE(refused_as_expired(staging_->staged_plan(second.preview_id, second.expires_at - 1)));
}

TEST_F(ImportStagingTest, PreviewWritesNothingAndRepeats) {
  const auto a = preview(tips_plan(diagnostics::ImportSource::Streamlabs));
  const auto b = preview(tips_plan(diagnostics::ImportSource::Streamlabs));
  ASSERT_FALSE(a.sections.empty());
  EXPECT_EQ(a.sections, b.sections);
  EXPECT_EQ(a.sections[0].found, 2u);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM imported_tips"), 0);
}

TEST_F(ImportStagingTest, AFailedPreviewKeepsTheEarlierOne) {
  const auto kept = preview(tips_plan(diagnostics::ImportSource::Streamlabs));
  exec("DROP TABLE imported_tips");
  auto failed = run(staging_->preview_import(tips_plan(diagnostics::ImportSource::StreamElements)));
  ASSERT_FALSE(failed);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(failed.error().kind)) << failed.error().text();
  EXPECT_TRUE(staging_->staged_plan(kept.preview_id, kept.expires_at - 1));
}

}  // namespace
}  // namespace qv::engine::test
