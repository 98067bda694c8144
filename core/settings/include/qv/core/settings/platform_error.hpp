#pragma once
// Why a platform refused stream information (PlatformError), and the updater's error
// (UpdateError, only ever written). Plain values; any thread.
#include <optional>
#include <string>

#include "qv/json/read.hpp"
#include "qv/json/write.hpp"

namespace qv::settings {

struct PlatformError {
  std::string code;
  std::string message;
  std::optional<std::string> hint;

  friend bool operator==(const PlatformError&, const PlatformError&) = default;
};
QV_JSON_RECORD(PlatformError,
    field("code", &Self::code),
    field("message", &Self::message),
    field("hint", &Self::hint))

struct UpdateError {
  std::string code;
  std::string message;
  std::string hint;

  friend bool operator==(const UpdateError&, const UpdateError&) = default;
};
QV_JSON_RECORD(UpdateError,
    field("code", &Self::code),
    field("message", &Self::message),
    field("hint", &Self::hint))

// The member `error` of the update status and its install object: null for none.
void write_update_error_member(json::Writer& w, const std::optional<UpdateError>& error);
void put_update_error_member(json::Object& object, const std::optional<UpdateError>& error);

}  // namespace qv::settings
