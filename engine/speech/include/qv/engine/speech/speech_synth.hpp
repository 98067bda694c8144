#pragma once
// SpeechSynth: what chat speech needs of the voices: speech made and stored as a media
// entry, and the record of what the program said. The voices themselves live elsewhere;
// NoSpeechSynth stands in while there are none, so the overlay reads with the browser's
// voice. Called from runtime tasks, several at once; a wait may be cancelled.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::engine {

struct SpokenAudio {
  std::string media_id;
  // The audio's length, at most 60,000; 0 when it can't be read.
  std::uint64_t length_ms = 0;
  friend bool operator==(const SpokenAudio&, const SpokenAudio&) = default;
};

inline constexpr std::string_view kSpeechFailedLog = "text-to-speech failed; the overlay will use the browser voice";

class SpeechSynth {
 public:
  virtual ~SpeechSynth() = default;
  // Speech for `text` with `voice` (none: the default one), stored as a media entry.
  // None when no speech could be made; the synth logs its own warning then.
  [[nodiscard]] virtual boost::asio::awaitable<std::optional<SpokenAudio>> synthesize_speech(
      std::optional<std::string> voice, std::string text) = 0;
  // The same with the cloud voices; with no voice named they pick their own.
  [[nodiscard]] virtual boost::asio::awaitable<std::optional<SpokenAudio>> speak_cloud(std::optional<std::string> voice,
                                                                                       std::string text) = 0;
  // Remembers a text the program just said, for the speech-to-text side.
  virtual void note_spoken_text(std::string_view text, std::int64_t now_ms) = 0;
};

// No voice at all: every request fails with the usual warning.
class NoSpeechSynth final : public SpeechSynth {
 public:
  [[nodiscard]] boost::asio::awaitable<std::optional<SpokenAudio>> synthesize_speech(std::optional<std::string> voice,
                                                                                     std::string text) override;
  [[nodiscard]] boost::asio::awaitable<std::optional<SpokenAudio>> speak_cloud(std::optional<std::string> voice,
                                                                               std::string text) override;
  void note_spoken_text(std::string_view text, std::int64_t now_ms) override;
};

}  // namespace qv::engine
