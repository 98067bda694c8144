#pragma once
// The two gates in front of a settings save and an app update install. Both only
// report; neither changes state. Any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "qv/core/settings/engine_settings.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// The first problem of a new app settings record as one line for the user. The settings
// route answers it as EngineError::Invalid.
[[nodiscard]] Result<void, std::string> check_app_settings(const settings::EngineSettings& s);

// What the install gate reads of the update state (the caller holds its lock).
struct UpdateGate {
  bool has_pending = false;
  // 0 idle, 1 or 2 downloading, 3 downloaded and waiting for a restart.
  std::uint8_t phase = 0;
  bool can_install = false;
  // An app store keeps this copy up to date.
  bool store = false;
};

// Install blockers, as Engine::update_blocker answers them.
inline constexpr std::uint8_t kBlockedLive = 0;
inline constexpr std::uint8_t kBlockedRecording = 1;
inline constexpr std::uint8_t kBlockedReplayBuffer = 2;
inline constexpr std::uint8_t kNothingBlocks = 255;

// Why the update may not be installed now, or success.
[[nodiscard]] Result<void, EngineError> update_install_refusal(const UpdateGate& gate, std::uint8_t blocker);

// Engine::check_update_install: a copy of the pending update, or why not.
template <class Pending>
[[nodiscard]] Result<Pending, EngineError> check_update_install(const std::optional<Pending>& pending, UpdateGate gate,
                                                                std::uint8_t blocker) {
  gate.has_pending = pending.has_value();
  if (auto ok = update_install_refusal(gate, blocker); !ok) return fail(std::move(ok).error());
  return *pending;
}

}  // namespace qv::engine
