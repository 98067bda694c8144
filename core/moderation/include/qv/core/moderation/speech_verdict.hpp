#pragma once
// What a speech judge decided about one alert or chat message. Plain data.
#include <string>

namespace qv::moderation {

struct SpeechVerdict {
  enum class Outcome { Skip, Hold, Speak };

  Outcome outcome = Outcome::Skip;
  // Skip: the reason shown to the streamer. Hold and Speak: the text to speak.
  std::string text;

  [[nodiscard]] static SpeechVerdict skip(std::string reason) { return {Outcome::Skip, std::move(reason)}; }
  [[nodiscard]] static SpeechVerdict hold(std::string text) { return {Outcome::Hold, std::move(text)}; }
  [[nodiscard]] static SpeechVerdict speak(std::string text) { return {Outcome::Speak, std::move(text)}; }

  friend bool operator==(const SpeechVerdict&, const SpeechVerdict&) = default;
};

// The chat speech judge answers with the same record.
using ChatTtsDecision = SpeechVerdict;

}  // namespace qv::moderation
