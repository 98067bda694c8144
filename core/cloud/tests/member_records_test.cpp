// Members written into larger answers: update install progress, OBS health warnings,
// poll platform entries and the cloud voices view.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/cloud/obs_health_warning.hpp"
#include "qv/core/cloud/update_install.hpp"
#include "qv/core/cloud/voices_view.hpp"
#include "qv/core/events/poll.hpp"
#include "qv/json/write.hpp"

namespace qv::cloud {
namespace {

std::string status_members(std::optional<std::int64_t> checked_at, const UpdateInstall& install) {
  std::string out;
  json::Writer w(out);
  w.begin_object();
  w.key("checking");
  w.boolean(false);
  json_write_field_checked_at(w, checked_at);
  json_write_field_install(w, install);
  w.end_object();
  return out;
}

std::string install_value(const UpdateInstall& install) {
  json::Object o;
  put_install(o, install);
  return json::write_compact(json::Value(std::move(o)));
}

TEST(UpdateInstall, CompactAndValueForms) {
  struct Case {
    std::optional<std::int64_t> checked_at;
    UpdateInstall install;
    const char* compact;
    const char* value;
  };
  const Case cases[] = {
      {std::nullopt, UpdateInstall{},
       R"({"checking":false,"checked_at":null,"install":{"phase":"idle","version":null,"downloaded":0,"total":null,"error":null}})",
       R"({"install":{"downloaded":0,"error":null,"phase":"idle","total":null,"version":null}})"},
      {-1, UpdateInstall{.phase = InstallPhase::Downloading, .version = "2.1.0", .downloaded = 4096},
       R"({"checking":false,"checked_at":-1,"install":{"phase":"downloading","version":"2.1.0","downloaded":4096,"total":null,"error":null}})",
       R"({"install":{"downloaded":4096,"error":null,"phase":"downloading","total":null,"version":"2.1.0"}})"},
      {1700000000000,
       UpdateInstall{.phase = InstallPhase::Ready, .version = "2.1.0", .downloaded = 10, .total = 10},
       R"({"checking":false,"checked_at":1700000000000,"install":{"phase":"ready","version":"2.1.0","downloaded":10,"total":10,"error":null}})",
       R"({"install":{"downloaded":10,"error":null,"phase":"ready","total":10,"version":"2.1.0"}})"},
      {5,
       UpdateInstall{.phase = InstallPhase::Failed,
                     .downloaded = 3,
                     .total = 9,
                     .error = settings::UpdateError{.code = "disk", .message = "No room.", .hint = ""}},
       R"({"checking":false,"checked_at":5,"install":{"phase":"failed","version":null,"downloaded":3,"total":9,)"
       R"("error":{"code":"disk","message":"No room.","hint":""}}})",
       R"({"install":{"downloaded":3,"error":{"code":"disk","hint":"","message":"No room."},"phase":"failed",)"
       R"("total":9,"version":null}})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(status_members(c.checked_at, c.install), c.compact);
    EXPECT_EQ(install_value(c.install), c.value);
  }
  EXPECT_EQ(json::write_text(InstallPhase::Installing), R"("installing")");
}

TEST(ObsHealthWarning, WarningsListInOrder) {
  struct Case {
    std::vector<ObsHealthWarning> warnings;
    const char* value;
  };
  const Case cases[] = {
      {{}, R"({"warnings":[]})"},
      {{{.id = "dropped", .level = "warn", .message = "Frames drop.", .hint = "Lower the bitrate."},
        {.id = "a", .level = "error", .message = "m", .hint = "h"}},
       R"({"warnings":[{"hint":"Lower the bitrate.","id":"dropped","level":"warn","message":"Frames drop."},)"
       R"({"hint":"h","id":"a","level":"error","message":"m"}]})"},
  };
  for (const auto& c : cases) {
    json::Object o;
    put_warnings(o, c.warnings);
    EXPECT_EQ(json::write_compact(json::Value(std::move(o))), c.value);
  }
}

TEST(PollPlatform, ChatEntryHasOnlyItsThreeKeys) {
  const PollPlatform chat{.platform = Platform::Kick, .mode = PollPlatformMode::Chat, .state = PollPlatformState::Ended};
  EXPECT_EQ(json::write_compact(json::to_value(chat)), R"({"mode":"chat","platform":"kick","state":"ended"})");
  const PollPlatform native{.platform = Platform::Twitch,
                            .mode = PollPlatformMode::Native,
                            .external_id = "p1",
                            .state = PollPlatformState::FailedFallback,
                            .note = "n"};
  EXPECT_EQ(json::write_compact(json::to_value(native)),
            R"({"external_id":"p1","mode":"native","note":"n","platform":"twitch","state":"failed_fallback"})");
}

TEST(CloudVoicesView, EveryMemberSortedAndPresent) {
  EXPECT_EQ(json::write_compact(cloud_voices_to_value(CloudVoicesView{})),
            R"({"fallback":null,"max_chars":300,"resting":false,"usage":null,"voice":null,"voices":[]})");
  const CloudVoicesView full{
      .fallback = "The cloud voice didn't answer.",
      .resting = true,
      .usage = CloudUsage{.limit = 10000, .reset_at = 1700000000000, .used = -1},
      .voice = "v1",
      .voices = {{.family = "f", .gender = "female", .id = "v1", .language = "en-US", .name = "Ava"}},
  };
  EXPECT_EQ(json::write_compact(cloud_voices_to_value(full)),
            R"({"fallback":"The cloud voice didn't answer.","max_chars":300,"resting":true,)"
            R"("usage":{"limit":10000,"reset_at":1700000000000,"used":-1},"voice":"v1",)"
            R"("voices":[{"family":"f","gender":"female","id":"v1","language":"en-US","name":"Ava"}]})");
}

}  // namespace
}  // namespace qv::cloud
