#pragma once
// The error of the program's text-to-speech. A plain value; any thread.
#include <string>
#include <variant>

namespace qv {

struct TtsError {
  struct NoVoices {
    std::string detail;
    friend bool operator==(const NoVoices&, const NoVoices&) = default;
  };
  struct Failed {
    std::string message;
    friend bool operator==(const Failed&, const Failed&) = default;
  };

  std::variant<NoVoices, Failed> kind;

  [[nodiscard]] std::string text() const;

  friend bool operator==(const TtsError&, const TtsError&) = default;
};

// The local speech engine's error goes by this name where it is logged.
using SpeechError = TtsError;

}  // namespace qv
