#include "qv/engine/host/studio_slot.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "qv/engine/host/testkit/fake_studio_host.hpp"

namespace qv::engine {
namespace {

using testkit::FakeStudioHost;

TEST(StudioSlot, AnEmptySlotAnswersStudioUnavailable) {
  StudioSlot slot;
  auto host = slot.get();
  ASSERT_FALSE(host);
  EXPECT_EQ(host.error().status, 422);
  EXPECT_EQ(host.error().code, "studio_unavailable");
  EXPECT_EQ(host.error().message, "The Studio runs in the Quorvel app on your computer. Open Quorvel there.");
  EXPECT_EQ(host.error().hint, "The Studio needs the desktop app; this is the server or a browser.");
  EXPECT_EQ(host.error().retry_after, std::nullopt);
  EXPECT_EQ(host.error(), studio_unavailable());
}

TEST(StudioSlot, GivesTheHostSetLastAndKeepsAReplacedOneAliveForItsCallers) {
  StudioSlot slot;
  auto first = std::make_shared<FakeStudioHost>();
  slot.set(first);
  auto got = slot.get();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->get(), first.get());

  std::weak_ptr<FakeStudioHost> watch = first;
  first.reset();
  slot.set(std::make_shared<FakeStudioHost>());
  EXPECT_FALSE(watch.expired());  // the earlier caller still holds it
  EXPECT_NE(slot.get()->get(), got->get());
  got = slot.get();
  EXPECT_TRUE(watch.expired());

  EXPECT_THROW(slot.set(nullptr), std::invalid_argument);
  EXPECT_TRUE(slot.get());
}

TEST(StudioSlot, CaptureKeysIsDroppedWithoutAHostAndPassedOnWithOne) {
  StudioSlot slot;
  capture_studio_keys(slot, true);  // nothing to tell, nothing reported

  auto host = std::make_shared<FakeStudioHost>();
  slot.set(host);
  capture_studio_keys(slot, true);
  capture_studio_keys(slot, false);
  EXPECT_EQ(host->texts(), (std::vector<std::string>{"capture_keys(true)", "capture_keys(false)"}));
}

}  // namespace
}  // namespace qv::engine
