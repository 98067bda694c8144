#include "qv/errors/tts_error.hpp"

#include <string>
#include <variant>

namespace qv {

std::string TtsError::text() const {
  if (const auto* k = std::get_if<NoVoices>(&kind)) {
    return "this computer has no text-to-speech voices Quorvel can use" + k->detail;
  }
  return "text-to-speech failed: " + std::get<Failed>(kind).message;
}

}  // namespace qv
