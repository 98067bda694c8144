#include "qv/engine/speech/speech_synth.hpp"

#include "qv/log.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::tts";
constexpr std::string_view kNoVoice = "no speech voice is installed";

}  // namespace

boost::asio::awaitable<std::optional<SpokenAudio>> NoSpeechSynth::synthesize_speech(std::optional<std::string> voice,
                                                                                    std::string text) {
  (void)voice;
  (void)text;
  log::warn(kLogTarget, kSpeechFailedLog, {{"error", kNoVoice}});
  co_return std::nullopt;
}

boost::asio::awaitable<std::optional<SpokenAudio>> NoSpeechSynth::speak_cloud(std::optional<std::string> voice,
                                                                              std::string text) {
  (void)voice;
  (void)text;
  co_return std::nullopt;
}

void NoSpeechSynth::note_spoken_text(std::string_view text, std::int64_t now_ms) {
  (void)text;
  (void)now_ms;
}

}  // namespace qv::engine
