#pragma once
// How far the installation of a downloaded update has come: the member `install` of the
// update status, written compact into the update routes' answers and as a value tree
// into the live `update` frame; with it the status's `checked_at`. Plain values; any
// thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/settings/platform_error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/json/write.hpp"

namespace qv::cloud {

enum class InstallPhase : std::uint8_t { Idle, Downloading, Installing, Ready, Failed };
QV_JSON_ENUM(InstallPhase, "idle", "downloading", "installing", "ready", "failed")

struct UpdateInstall {
  InstallPhase phase = InstallPhase::Idle;
  std::optional<std::string> version;
  std::uint64_t downloaded = 0;
  std::optional<std::uint64_t> total;  // unknown until the download says
  std::optional<settings::UpdateError> error;

  friend bool operator==(const UpdateInstall&, const UpdateInstall&) = default;
};
QV_JSON_RECORD(UpdateInstall, field("phase", &Self::phase), field("version", &Self::version),
               field("downloaded", &Self::downloaded), field("total", &Self::total), field("error", &Self::error))

// The live frame's name for the same record.
using InstallProgress = UpdateInstall;

// Members of the compact update status answer: `checked_at` (Unix ms, null before the
// first check finished) and `install` (always an object).
void json_write_field_checked_at(json::Writer& w, std::optional<std::int64_t> checked_at);
void json_write_field_install(json::Writer& w, const UpdateInstall& install);

// The member `install` of a value tree being built.
void put_install(json::Object& object, const UpdateInstall& install);

}  // namespace qv::cloud
